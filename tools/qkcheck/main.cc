// qkcheck DIR: checks the data files of DIR and prints each finding on its own line.
// Exit status 0 when there is none, 1 when there is any, 64 for a bad command line.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/qkcheck/check_directory.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: qkcheck DIR\n");
    return argc == 2 ? 0 : 64;
  }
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
