/*
 * Gives an export its stream and puts the finished file in place. The constructor opens the
 * stream, the caller writes to it, and commit() comes last; without a successful commit the
 * destructor unlinks the temporary file. An empty path_ means standard output in each of these
 * steps, which is flushed but not closed here.
 */
#include "tools/qkexport/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace qkexport {
namespace {

[[noreturn]] void fail(const std::string& name, const std::string& what) {
  throw std::runtime_error(name + ": " + what + ": " + std::strerror(errno));
}

std::string directoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    stream_ = stdout;
    return;
  }
  const std::string base = std::filesystem::path(path_).filename().string();
  // The temporary file lies in the target's directory because rename() cannot cross file systems.
  // mkostemp() replaces the X's in place, so pattern holds the real name afterwards.
  std::string pattern = directoryOf(path_) + "/." + base + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) fail(path_, "cannot create a temporary file beside it");
  temporary_ = pattern;
  // The finished file gets the mode a new file of the user would have.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  stream_ = ::fdopen(fd, "w");
  if (stream_ == nullptr) {
    ::close(fd);
    ::unlink(temporary_.c_str());
    fail(path_, "cannot write");
  }
}

OutputFile::~OutputFile() {
  if (path_.empty() || committed_) return;
  if (stream_ != nullptr) std::fclose(stream_);
  ::unlink(temporary_.c_str());
}

void OutputFile::commit() {
  if (path_.empty()) {
    if (std::fflush(stdout) != 0) fail("standard output", "cannot write");
    return;
  }
  // The contents must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (std::fflush(stream_) != 0 || ::fsync(::fileno(stream_)) != 0) fail(path_, "cannot write");
  const int closed = std::fclose(stream_);
  // Cleared before the result is tested: fclose() ends the stream even when it fails, and the
  // destructor must not close it again.
  stream_ = nullptr;
  if (closed != 0) fail(path_, "cannot write");
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail(path_, "cannot rename into place");
  committed_ = true;
  // Syncing the directory makes the rename itself last through a crash. The new file is already in
  // place, so a failure here is not reported.
  const int dir = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace qkexport
