/*
 * Moves a refused file or folder out of the way and leaves a text file saying why. setAsideRefused
 * clears the name refusedName gives, renames onto it, then writes the reason beside it; a failed
 * remove, rename or create goes to the error sink and is tried again if the sink returns.
 */
#include "core/records/refused_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/safe_open.h"

namespace records {
namespace {

constexpr int kLocationRefused = 1502;

void check(int result, const std::string& what) {
  if (result < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-result), kLocationRefused,
                          what + ": " + describeOpenError(-result));
  }
}

}  // namespace

std::string refusedName(const std::string& path) {
  const std::string name = withoutTrailingSlash(path);
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  // A dot counts only after the last slash: "data.v1/log" becomes "data.v1/log.refused", not
  // "data.refused".
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? name.substr(0, dot) : name) + ".refused";
}

std::string setAsideRefused(const std::string& path, const std::string& problem) {
  const std::string from = withoutTrailingSlash(path);
  const std::string to = refusedName(from);
  const std::string reasonFile = to + ".txt";
  int r;
  while ((r = removeTree(to)) < 0) check(r, "remove " + to);
  while ((r = fileIo().rename(from, to)) < 0) check(r, "rename " + from);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const std::string reason = from + " refused (" + problem + "); set aside as " + to + " on " +
                             stamp + "; nothing it names was touched";
  const std::string text = reason + "\n";
  ::unlink(reasonFile.c_str());
  int fd;
  // O_EXCL fails on a name that exists, even a link, so the reason goes only into a file created
  // here.
  while ((fd = openRegularFile(reasonFile, O_WRONLY | O_CREAT | O_EXCL)) < 0) {
    check(fd, "create " + reasonFile);
  }
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::fsync(fd);
  ::close(fd);
  // A short write sets no errno, so EIO stands for it; the write is not repeated.
  if (!written) check(-EIO, "write " + reasonFile);
  return reason;
}

}  // namespace records
