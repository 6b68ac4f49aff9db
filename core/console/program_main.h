// The main() of every program of the suite: reads the command line and the hand-over values,
// chooses the console (the terminal, or the virtual one with --headless), runs the program body
// inside its frame and error trap, and at the end closes every file, releases every lock, writes
// the screen dump and starts the next program (the menu or a sibling) with the same values.
// Exit status: 0 normal end, 1 after the trap's general error, 3 when the key script ran out,
// 64 for a bad command line, hand-over file or key script, or no terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/cli_convention.h"
#include "core/console/command_line.h"
#include "core/console/console.h"
#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/console/program_run.h"

namespace console {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitKeysRanOut = 3;
inline constexpr int kExitNotStarted = 127;  // the next program cannot be found or started
inline constexpr int kExitUsage = kExitBadCommandLine;

// Runs body as the program programName; returns the exit status (when the run ends without
// starting another program). Never returns when the next program is started: it gets
// --handover FILE (the file rewritten when the run changed a value; for a start without one, a
// file $TMPDIR/qxhandover-NN-XXXXXX written for the chain and removed where the chain ends),
// --headless when this run was, --keys with the unread rest of the key script (in a memory file,
// /dev/fd/N) and --screen-dump with the same file. 127 when the next program cannot be started.
int programMain(int argc, char** argv, std::string_view programName, const ProgramBody& body);

// The hand-over values of a start and where they came from.
struct StartValues {
  HandoverValues values;             // as the run begins
  HandoverValues read;               // as the file (or the defaults) gave them, before options
  std::optional<HandoverFile> file;  // the hand-over file read, when there was one
  std::string path;                  // its name
};

// The values of a command line: the hand-over file over the standalone defaults, or the
// defaults for --data DIR; --station and --option over either. Throws HandoverFileError (a bad
// file) or CommandLineError (neither a hand-over file nor a data directory).
StartValues startValues(const CommandLine& line);

// The console a command line asks for, with its key script loaded. nullptr with the reason in
// why when there is no terminal or the key script cannot be used.
std::unique_ptr<Console> openConsole(const CommandLine& line, const HandoverValues& values,
                                     std::string& why);

// The unread keys of a console's key script, in the key-script notation ("" when it has none).
std::string restOfKeys(Console& console);
// The screen of a console as 25 lines of 80 characters, UTF-8.
std::string screenDump(Console& console);

}  // namespace console
