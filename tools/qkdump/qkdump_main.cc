// qkdump FILE [--reclen L] [--json] [--quiet]: the records of a data file by the field names of
// its layout. The records written are counted on standard error when it is a terminal, unless
// --quiet; a summary line ends the run.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/cli_convention.h"
#include "tools/common/progress.h"
#include "tools/qkdump/dump_file.h"

namespace {

constexpr const char* kUsage =
    "usage: qkdump FILE [--reclen L] [--json] [--quiet]\n"
    "  the records of a data file with the field names of its layout, one record a line\n"
    "  --reclen L   the record length of a file whose name the tool does not know\n"
    "  --json       one JSON object a record, with the units of the amount, hours and rate\n"
    "               fields\n"
    "  --quiet      no progress on the terminal and no summary line\n"
    "  --help, -h   show this usage\n"
    "  --version    show the version\n";

int refuse(const std::string& why) {
  return console::refuseCommandLine("qkdump", why, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the parsing, so that asking for help or the version needs no FILE.
  if (console::answerHelpOrVersion({argv + 1, argv + argc}, "qkdump", kUsage, std::cout)) return 0;
  qkdump::DumpOptions options;
  std::string file;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--reclen") {
      if (i + 1 >= argc) return refuse("--reclen needs a length");
      char* end = nullptr;
      // Advancing i here takes the length out of the loop, which would otherwise read it as FILE.
      // strtol leaves end at the first character it could not use.
      const long length = std::strtol(argv[++i], &end, 10);
      // Text after the digits, as in 28x, leaves end short of the terminator and is refused. An
      // empty argument or one without digits gives 0 and is refused with the zero and negative
      // lengths.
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
  // Options keeps only a pointer to this object, so it has to outlive the call of dumpFile.
  tools::Progress progress = tools::Progress::onStandardError(quiet);
  options.progress = &progress;
  uint64_t records = 0;
  const int status = qkdump::dumpFile(file, options, std::cout, std::cerr, &records);
  // Sends the buffered records out before the summary is written to the other stream, so the
  // summary comes last on a shared terminal.
  std::cout.flush();
  // After a failure dumpFile has already written its message, so no summary follows and its status
  // becomes the exit code.
  if (status == 0 && !quiet) {
    std::cerr << "qkdump: " << file << ": dumped " << tools::grouped(records) << " records\n";
  }
  return status;
}
