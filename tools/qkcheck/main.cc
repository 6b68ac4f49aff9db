// qkcheck DIR [--journal-balances]: checks the data files of DIR and prints each finding on its
// own line; --journal-balances also checks that the general ledger's balances are what its
// journal lines posted. Exit status 0 when there is none, 1 when there is any, 64 for a bad
// command line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "core/console/cli_convention.h"
#include "tools/qkcheck/check_directory.h"

namespace {

constexpr const char* kUsage =
    "usage: qkcheck DIR [--journal-balances]\n"
    "  checks the data files of DIR; one finding a line\n"
    "  --journal-balances   also check that the general ledger's balances are what its\n"
    "                       journal lines posted (a ledger that began at zero, as qkseed's)\n"
    "  --help, -h   show this usage\n"
    "  --version    show the version\n"
    "exit status: 0 no findings, 1 findings, 64 bad command line\n";

constexpr std::string_view kJournalBalances = "--journal-balances";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (console::answerHelpOrVersion(args, "qkcheck", kUsage, std::cout)) return 0;
  std::vector<std::string> dirs;
  bool journalBalances = false;
  for (const std::string& arg : args) {
    if (arg == kJournalBalances) {
      journalBalances = true;
    } else if (console::isOption(arg)) {
      return console::refuseCommandLine("qkcheck", "unknown option " + arg, std::cerr);
    } else {
      dirs.push_back(arg);
    }
  }
  if (dirs.size() != 1) return console::refuseCommandLine("qkcheck", "one DIR expected", std::cerr);
  try {
    const auto findings = qkcheck::checkDirectory(dirs[0], journalBalances);
    for (const auto& f : findings) std::printf("%s\n", f.c_str());
    if (findings.empty()) std::printf("qkcheck: %s: no findings\n", dirs[0].c_str());
    return findings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::printf("qkcheck: %s\n", e.what());
    return 1;
  }
}
