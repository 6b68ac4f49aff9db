// One run of a program body inside its frame: the error trap installed for the whole run, every
// way out brought to one ProgramEnd (the menu, a sibling, the trap's general error), and at the
// end every record file closed and every lock released. Shared by main and the test harness.
#pragma once

#include <functional>
#include <string>

#include "core/console/frame.h"

namespace console {

// What a program's main runs: its whole run on the frame, ended by throwing ProgramEnd.
using ProgramBody = std::function<void(Frame&)>;

// Error numbers shown for failures that arrive as exceptions rather than through the record
// layer's error sink.
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrInternal = 51;

struct RunOutcome {
  ProgramEnd end;           // how the run ended (the menu when the body just returned)
  bool ended = false;       // the body ended the run with ProgramEnd
  bool keysRanOut = false;  // the key script ran out before the end
  std::string terminated;   // why a signal or a closed terminal ended the run ("" otherwise)
  std::string failure;      // the failed step behind the trap's general error, as reported
  std::string saved;        // what a save had already put on file when it failed ("" if none)
};

// Whether the run looks at the data directory before anything else (a program's real start; the
// in-process tests run bodies on directories of their own making, or on none).
enum class DirectoryCheck { kSkip, kAtStart };

// Runs body on frame with the error trap as the record layer's error sink (the sink in force
// before is restored afterwards). An exception that escapes the body (an IoError raised where no
// trap was asked, an exhausted memory, any other failure) is shown as the trap's general error.
// Closes every record file and releases every lock before returning.
RunOutcome runProgramBody(Frame& frame, const ProgramBody& body,
                          DirectoryCheck check = DirectoryCheck::kSkip);

}  // namespace console
