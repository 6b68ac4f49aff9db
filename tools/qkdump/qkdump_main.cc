// qkdump FILE [--reclen L] [--json]: the records of a data file by the field names of its layout.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/cli_convention.h"
#include "tools/qkdump/dump_file.h"

namespace {

constexpr const char* kUsage =
    "usage: qkdump FILE [--reclen L] [--json]\n"
    "  the records of a data file with the field names of its layout, one record a line\n"
    "  --reclen L   the record length of a file whose name the tool does not know\n"
    "  --json       one JSON object a record\n"
    "  --help, -h   show this usage\n"
    "  --version    show the version\n";

int refuse(const std::string& why) {
  return console::refuseCommandLine("qkdump", why, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  if (console::answerHelpOrVersion({argv + 1, argv + argc}, "qkdump", kUsage, std::cout)) return 0;
  qkdump::DumpOptions options;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--reclen") {
      if (i + 1 >= argc) return refuse("--reclen needs a length");
      char* end = nullptr;
      const long length = std::strtol(argv[++i], &end, 10);
      if (length <= 0 || *end != '\0') return refuse(std::string("bad record length ") + argv[i]);
      options.recordLength = static_cast<size_t>(length);
    } else if (console::isOption(arg)) {
      return refuse("unknown option " + std::string(arg));
    } else if (file.empty()) {
      file = arg;
    } else {
      return refuse("one FILE expected");
    }
  }
  if (file.empty()) return refuse("FILE expected");
  return qkdump::dumpFile(file, options, std::cout, std::cerr);
}
