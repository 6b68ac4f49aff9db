// qkdump FILE [--reclen L] [--json] [--quiet]: the records of a data file by the field names of
// its layout. The records written are counted on standard error when it is a terminal, unless
// --quiet; a summary line ends the run.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/common/progress.h"
#include "tools/qkdump/dump_file.h"

namespace {

int usage() {
  std::cerr << "usage: qkdump FILE [--reclen L] [--json] [--quiet]\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  qkdump::DumpOptions options;
  std::string file;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--quiet") {
      quiet = true;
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
  tools::Progress progress = tools::Progress::onStandardError(quiet);
  options.progress = &progress;
  uint64_t records = 0;
  const int status = qkdump::dumpFile(file, options, std::cout, std::cerr, &records);
  std::cout.flush();
  if (status == 0 && !quiet) {
    std::cerr << "qkdump: " << file << ": dumped " << tools::grouped(records) << " records\n";
  }
  return status;
}
