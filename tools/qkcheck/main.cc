// qkcheck DIR: checks the data files of DIR and prints each finding on its own line.
// Exit status 0 when there is none, 1 when there is any, 64 for a bad command line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "core/console/cli_convention.h"
#include "tools/qkcheck/check_directory.h"

namespace {

constexpr const char* kUsage =
    "usage: qkcheck DIR\n"
    "  checks the data files of DIR; one finding a line\n"
    "  --help, -h   show this usage\n"
    "  --version    show the version\n"
    "exit status: 0 no findings, 1 findings, 64 bad command line\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (console::answerHelpOrVersion(args, "qkcheck", kUsage, std::cout)) return 0;
  for (const std::string& arg : args) {
    if (console::isOption(arg)) {
      return console::refuseCommandLine("qkcheck", "unknown option " + arg, std::cerr);
    }
  }
  if (args.size() != 1) return console::refuseCommandLine("qkcheck", "one DIR expected", std::cerr);
  try {
    const auto findings = qkcheck::checkDirectory(argv[1]);
    for (const auto& f : findings) std::printf("%s\n", f.c_str());
    if (findings.empty()) std::printf("qkcheck: %s: no findings\n", argv[1]);
    return findings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::printf("qkcheck: %s\n", e.what());
    return 1;
  }
}
