// Runs a program body in-process for tests: a Frame on a VirtualConsole fed from a key script,
// the error trap installed as the record layer's sink for the run (and the old sink restored),
// every file closed and every lock released at the end. The result holds the final screen, how
// the run ended and the hand-over values as the run left them.
#pragma once

#include <string>
#include <vector>

#include "core/console/frame.h"
#include "core/console/handover_values.h"
#include "core/console/program_run.h"
#include "core/console/virtual_console.h"

namespace console {

struct HarnessResult {
  std::vector<std::string> rows;  // the 25 rows of the final screen, 80 character codes each
  VirtualConsole screen;          // the console as the run left it, for colours and the cursor
  ProgramEnd end;                 // how the run ended (the menu when the body just returned)
  bool ended = false;             // the body ended the run with ProgramEnd
  bool keysRanOut = false;        // the key script ran out before the run ended
  int beeps = 0;                  // bells rung during the run
  HandoverValues handover;        // the values at the end (programOption, handoverClientNumber)
  std::string keysLeft;           // the keys not read, in the key-script notation

  // Row 1 to 25 of the final screen.
  const std::string& row(int n) const { return rows.at(n - 1); }
};

// Runs body on a fresh VirtualConsole with keyScript ({BS} = values.keyEraseLeft()). The lock
// directory is set to values.dataPath(). Throws std::invalid_argument for a bad key script.
HarnessResult runInHarness(const ProgramBody& body, HandoverValues values,
                           const std::string& keyScript);

// The same on a console the caller prepared (keys fed or typed ahead, a key-wait observer that
// keeps the screens between keys, text already on the screen).
HarnessResult runInHarness(const ProgramBody& body, HandoverValues values, VirtualConsole console);

}  // namespace console
