// qkcheck [--quiet] DIR: checks the data files of DIR and prints each finding on its own line,
// then a summary on standard error ("checked 9 files, 3 050 000 records, no findings"); the
// progress of each file is shown on standard error when it is a terminal, unless --quiet.
// Exit status 0 when there is no finding, 1 when there is any, 2 when DIR is missing, no
// directory or holds no data file, 64 for a bad command line. Every file is opened read-only.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "tools/common/progress.h"
#include "tools/common/read_only_file_io.h"
#include "tools/qkcheck/check_directory.h"

namespace {

constexpr int kExitNoOffice = 2;

int usage(int status) {
  std::fprintf(stderr, "usage: qkcheck [--quiet] DIR\n");
  return status;
}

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
  std::string dir;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return usage(0);
    if (arg == "--quiet") {
      quiet = true;
    } else if (arg.starts_with("-") || !dir.empty()) {
      return usage(64);
    } else {
      dir = arg;
    }
  }
  if (dir.empty()) return usage(64);
  if (const std::string problem = directoryProblem(dir); !problem.empty()) {
    std::fprintf(stderr, "qkcheck: %s: %s\n", dir.c_str(), problem.c_str());
    return kExitNoOffice;
  }
  try {
    tools::openFilesReadOnly();
    tools::Progress progress = tools::Progress::onStandardError(quiet);
    const qkcheck::CheckResult result = qkcheck::checkDirectory(dir, progress);
    if (result.files == 0) {
      std::fprintf(stderr, "qkcheck: %s: holds no data file of the suite\n", dir.c_str());
      return kExitNoOffice;
    }
    for (const auto& f : result.findings) std::printf("%s\n", f.c_str());
    if (!quiet) std::fprintf(stderr, "qkcheck: %s: %s\n", dir.c_str(), summary(result).c_str());
    return result.findings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qkcheck: %s\n", e.what());
    return 1;
  }
}
