// qkdump FILE [--reclen L] [--json]: the records of a data file by the field names of its layout.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/qkdump/dump_file.h"

namespace {

int usage() {
  std::cerr << "usage: qkdump FILE [--reclen L] [--json]\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  qkdump::DumpOptions options;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--reclen" && i + 1 < argc) {
      const long length = std::strtol(argv[++i], nullptr, 10);
      if (length <= 0) return usage();
      options.recordLength = static_cast<size_t>(length);
    } else if (arg == "--help") {
      usage();
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
      file = arg;
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();
  return qkdump::dumpFile(file, options, std::cout, std::cerr);
}
