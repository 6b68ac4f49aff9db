// qkcheck DIR [--journal-balances]: checks the data files of DIR and prints each finding on its
// own line; --journal-balances also checks that the general ledger's balances are what its
// journal lines posted. Exit status 0 when there is none, 1 when there is any, 64 for a bad
// command line.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/qkcheck/check_directory.h"

int main(int argc, char** argv) {
  std::string dir;
  bool journalBalances = false;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--journal-balances") {
      journalBalances = true;
    } else if (arg == "--help" || !dir.empty() || arg.rfind("--", 0) == 0) {
      usage = true;
    } else {
      dir = arg;
    }
  }
  if (usage || dir.empty()) {
    std::fprintf(stderr, "usage: qkcheck DIR [--journal-balances]\n");
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 64;
  }
  try {
    const auto findings = qkcheck::checkDirectory(dir, journalBalances);
    for (const auto& f : findings) std::printf("%s\n", f.c_str());
    if (findings.empty()) std::printf("qkcheck: %s: no findings\n", dir.c_str());
    return findings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::printf("qkcheck: %s\n", e.what());
    return 1;
  }
}
