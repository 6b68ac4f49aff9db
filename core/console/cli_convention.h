// The command-line convention every binary of the suite keeps, programs and tools alike:
// --help and -h print the usage on standard output and exit 0, --version prints the version,
// and an unknown option or a bad argument is refused on standard error with exit status 64.
// An argument that begins with "-" is an option, never taken for a file or directory name.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr std::string_view kSuiteVersion = "1.0";
inline constexpr int kExitBadCommandLine = 64;

// True when args ask for the usage (--help, -h) or the version (--version); the answer is then
// written to out ("usage" as given; "program 1.0" for the version) and the binary exits 0.
bool answerHelpOrVersion(const std::vector<std::string>& args, std::string_view program,
                         std::string_view usage, std::ostream& out);

// Writes "program: message" and where to find the usage on err; returns 64 for main to exit with.
int refuseCommandLine(std::string_view program, std::string_view message, std::ostream& err);

// True for "-x" and "--name": an option, not an operand (a lone "-" is an operand).
bool isOption(std::string_view arg);

}  // namespace console
