#include "tools/common/read_only_file_io.h"

#include <fcntl.h>
#include <cerrno>

namespace tools {
namespace {

records::FileIo& real() {
  return records::posixFileIo();
}

}  // namespace

int ReadOnlyFileIo::open(const std::string& path) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != EINTR) return -errno;
  }
}

int ReadOnlyFileIo::close(int fd) {
  return real().close(fd);
}

ssize_t ReadOnlyFileIo::pread(int fd, void* buf, size_t n, off_t offset) {
  return real().pread(fd, buf, n, offset);
}

ssize_t ReadOnlyFileIo::pwrite(int, const void*, size_t, off_t) {
  return -EROFS;
}

off_t ReadOnlyFileIo::size(int fd) {
  return real().size(fd);
}

int ReadOnlyFileIo::fsync(int) {
  return 0;  // nothing was written
}

int ReadOnlyFileIo::remove(const std::string&) {
  return -EROFS;
}

int ReadOnlyFileIo::rename(const std::string&, const std::string&) {
  return -EROFS;
}

int ReadOnlyFileIo::syncDirectory(const std::string&) {
  return 0;
}

void openFilesReadOnly() {
  static ReadOnlyFileIo io;
  records::setFileIo(&io);
}

}  // namespace tools
