// The command line every program of the suite takes: where the hand-over values come from
// (--handover FILE, the QX_HANDOVER variable, or a standalone --data DIR), where the keys come
// from (--keys FILE), which console (--headless), and how the run ends (--screen-dump, --no-chain).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {

struct CommandLine {
  std::string handoverFile;    // --handover, else $QX_HANDOVER; empty for a standalone start
  std::string dataDir;         // --data
  std::optional<int> station;  // --station
  std::optional<int> option;   // --option
  std::string keysFile;        // --keys
  bool headless = false;       // --headless
  std::string screenDump;      // --screen-dump
  bool noChain = false;        // --no-chain
};

// A command line that cannot be used; main shows the message and exits with status 64.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads args (without the program name); --help, -h and --version are answered before it
// (answerHelpOrVersion). QX_HANDOVER counts when neither --handover nor --data is given.
// Throws CommandLineError for an unknown option, a missing or bad argument.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text of a program.
std::string usageText(const std::string& programName);

}  // namespace console
