// qkcheck --locks DIR: names the suite's lock files of DIR that are held, and by which process.
// qkcheck [--quiet] [--journal-balances] DIR: checks the data files of DIR (with
// --journal-balances also the general ledger's balances against its journal lines) and prints
// each finding on its own line, then a summary on standard error ("checked 9 files, 3 050 000
// records, no findings"); the progress of each file is shown on standard error when it is a
// terminal, unless --quiet. Exit status 0 when there is no finding, 1 when there is any, 2 when DIR
// is missing, no directory or holds no data file, 64 for a bad command line. Every file is opened
// read-only.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "core/console/cli_convention.h"
#include "tools/common/progress.h"
#include "tools/common/read_only_file_io.h"
#include "tools/qkcheck/check_directory.h"
#include "tools/qkcheck/lock_holders.h"

namespace {

constexpr int kExitNoOffice = 2;

constexpr const char* kUsage =
    "usage: qkcheck [--quiet] [--journal-balances] DIR\n"
    "       qkcheck --locks DIR\n"
    "  checks the data files of DIR, read-only; one finding a line, then a summary line on\n"
    "  standard error\n"
    "  --quiet      no progress on the terminal and no summary line\n"
    "  --journal-balances   also check that the general ledger's balances are what its\n"
    "               journal lines posted (a ledger that began at zero, as qkseed's)\n"
    "  --locks      only name the lock files of DIR that are held (QXLOCK.DTA, the station\n"
    "               locks QXSTATNN.LCK, ...) and the process holding each where this machine\n"
    "               can see it\n"
    "  --help, -h   show this usage\n"
    "  --version    show the version\n"
    "exit status: 0 no findings, 1 findings, 2 DIR holds no office, 64 bad command line\n";

// Why dir cannot be checked, or empty when it is a directory.
std::string directoryProblem(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return "no such directory";
  if (!S_ISDIR(st.st_mode)) return "not a directory";
  return {};
}

std::string summary(const qkcheck::CheckResult& result) {
  const size_t n = result.findings.size();
  return "checked " + std::to_string(result.files) + " files, " + tools::grouped(result.records) +
         " records, " +
         (n == 0 ? std::string("no findings")
                 : std::to_string(n) + (n == 1 ? " finding" : " findings"));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (console::answerHelpOrVersion(args, "qkcheck", kUsage, std::cout)) return 0;
  std::vector<std::string> dirs;
  bool quiet = false;
  bool journalBalances = false;
  bool locks = false;
  for (const std::string& arg : args) {
    if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--locks") {
      locks = true;
    } else if (arg == "--journal-balances") {
      journalBalances = true;
    } else if (console::isOption(arg)) {
      return console::refuseCommandLine("qkcheck", "unknown option " + arg, std::cerr);
    } else {
      dirs.push_back(arg);
    }
  }
  if (dirs.size() != 1) return console::refuseCommandLine("qkcheck", "one DIR expected", std::cerr);
  const std::string& dir = dirs.front();
  if (const std::string problem = directoryProblem(dir); !problem.empty()) {
    std::fprintf(stderr, "qkcheck: %s: %s\n", dir.c_str(), problem.c_str());
    return kExitNoOffice;
  }
  if (locks) {
    for (const std::string& line : qkcheck::lockReport(dir)) std::printf("%s\n", line.c_str());
    return 0;
  }
  try {
    tools::openFilesReadOnly();
    tools::Progress progress = tools::Progress::onStandardError(quiet);
    const qkcheck::CheckResult result = qkcheck::checkDirectory(dir, progress, journalBalances);
    if (result.files == 0) {
      std::fprintf(stderr, "qkcheck: %s: holds no data file of the suite\n", dir.c_str());
      return kExitNoOffice;
    }
    for (const auto& f : result.findings) std::printf("%s\n", f.c_str());
    std::fflush(stdout);
    if (!quiet) std::fprintf(stderr, "qkcheck: %s: %s\n", dir.c_str(), summary(result).c_str());
    return result.findings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qkcheck: %s\n", e.what());
    return 1;
  }
}
