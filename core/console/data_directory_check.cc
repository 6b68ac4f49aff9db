#include "core/console/data_directory_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/records/error_sink.h"

namespace console {

void checkDataDirectory(const Frame& frame) {
  std::string dir = frame.dataFile("");
  if (dir.empty()) dir = "./";
  struct stat entry;
  const int found = ::stat(dir.c_str(), &entry);
  if (found != 0 || !S_ISDIR(entry.st_mode)) {
    const int err = found != 0 ? errno : ENOTDIR;
    // A directory that is missing, or a name that is no directory, is a path not found.
    const int number = err == ENOENT || err == ENOTDIR ? records::kErrPathNotFound
                                                       : records::errorNumberFromErrno(err);
    records::errorSink().ioFailure(number, kLocationDataDirectory,
                                   "open " + dir + ": " + std::strerror(err));
  }
  if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    records::reportIoFailure(-errno, kLocationDataDirectory, "open", dir);
  }
}

}  // namespace console
