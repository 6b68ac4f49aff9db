/*
 * Passes record file calls on to the POSIX implementation, but lets only paths in the scratch
 * directory be opened for writing, removed or renamed. openFilesReadOnly() must run before the
 * files it is to cover are opened.
 */
#include "tools/common/read_only_file_io.h"

#include <fcntl.h>
#include <cerrno>

#include "core/records/safe_open.h"

namespace tools {
namespace {

records::FileIo& real() {
  return records::posixFileIo();
}

}  // namespace

// Matches direct entries only: with scratch "/tmp/a/", "/tmp/a/w" passes and "/tmp/a/b/w" does
// not.
bool ReadOnlyFileIo::inScratch(const std::string& path) const {
  return !scratch_.empty() && path.starts_with(scratch_) &&
         path.find('/', scratch_.size()) == std::string::npos;
}

int ReadOnlyFileIo::open(const std::string& path) {
  if (inScratch(path)) return real().open(path);
  return records::openRegularFile(path, O_RDONLY);
}

int ReadOnlyFileIo::close(int fd) {
  return real().close(fd);
}

ssize_t ReadOnlyFileIo::pread(int fd, void* buf, size_t n, off_t offset) {
  return real().pread(fd, buf, n, offset);
}

// A descriptor opened read-only refuses the write itself.
ssize_t ReadOnlyFileIo::pwrite(int fd, const void* buf, size_t n, off_t offset) {
  return real().pwrite(fd, buf, n, offset);
}

off_t ReadOnlyFileIo::size(int fd) {
  return real().size(fd);
}

int ReadOnlyFileIo::fsync(int fd) {
  return real().fsync(fd);
}

int ReadOnlyFileIo::remove(const std::string& path) {
  return inScratch(path) ? real().remove(path) : -EROFS;
}

int ReadOnlyFileIo::rename(const std::string& from, const std::string& to) {
  return inScratch(from) && inScratch(to) ? real().rename(from, to) : -EROFS;
}

int ReadOnlyFileIo::syncDirectory(const std::string& path) {
  // Outside scratch nothing was changed through this object, so there is nothing to sync and
  // success is reported.
  return inScratch(path) ? real().syncDirectory(path) : 0;
}

void openFilesReadOnly(const std::string& scratch) {
  // Static, because its address stays in use after this returns; a later call replaces the scratch
  // path in the same object.
  static ReadOnlyFileIo io;
  io = ReadOnlyFileIo(scratch);
  records::setFileIo(&io);
}

}  // namespace tools
