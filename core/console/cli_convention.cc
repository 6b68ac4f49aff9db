/*
 * Scans the arguments for a request that ends the run early, words a refusal, and tells options
 * from operands.
 */
#include "core/console/cli_convention.h"

namespace console {

bool answerHelpOrVersion(const std::vector<std::string>& args, std::string_view program,
                         std::string_view usage, std::ostream& out) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << usage;
      return true;
    }
  }
  // A second pass, so that help wins wherever it stands: "--version --help" prints the usage.
  for (const std::string& arg : args) {
    if (arg == "--version") {
      out << program << " " << kSuiteVersion << "\n";
      return true;
    }
  }
  return false;
}

int refuseCommandLine(std::string_view program, std::string_view message, std::ostream& err) {
  err << program << ": " << message << "\n"
      << "Try '" << program << " --help' for more information.\n";
  return kExitBadCommandLine;
}

bool isOption(std::string_view arg) {
  // The length test comes first, so an empty argument is never indexed.
  return arg.size() > 1 && arg[0] == '-';
}

}  // namespace console
