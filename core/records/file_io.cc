#include "core/records/file_io.h"

#include <aio.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <vector>

namespace records {
namespace {

// Repeats a call interrupted by a signal; returns the result or -errno.
template <typename Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) return static_cast<decltype(result)>(-errno);
  }
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int dataSync(int fd) {
  return retryInterrupted([&] { return ::fdatasync(fd); });
}

// Waits for a queued flush; its result as 0 or -errno.
int awaitFlush(aiocb& request) {
  const aiocb* const list[] = {&request};
  int err;
  while ((err = ::aio_error(&request)) == EINPROGRESS) ::aio_suspend(list, 1, nullptr);
  ::aio_return(&request);
  return -err;
}

class PosixFileIo : public FileIo {
 public:
  int open(const std::string& path) override {
    return retryInterrupted(
        [&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); });
  }
  int close(int fd) override { return ::close(fd) == 0 ? 0 : -errno; }
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    return retryInterrupted([&] { return ::pread(fd, buf, n, offset); });
  }
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
    return retryInterrupted([&] { return ::pwrite(fd, buf, n, offset); });
  }
  off_t size(int fd) override {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -errno;
    return st.st_size;
  }
  int fsync(int fd) override {
    return retryInterrupted([&] { return ::fsync(fd); });
  }
  // fdatasync of every file: the data and the length, not the times. The writeback of all is
  // started before the first flush is waited for, and the flushes run at once on the system's
  // asynchronous I/O threads; a flush that cannot be queued is made here.
  void syncData(std::span<const int> fds, std::span<int> results) override {
    for (int fd : fds) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint only
    if (fds.size() == 1) {
      results[0] = dataSync(fds[0]);
      return;
    }
    std::vector<aiocb> requests(fds.size());
    std::vector<bool> queued(fds.size());
    for (size_t i = 0; i < fds.size(); ++i) {
      requests[i].aio_fildes = fds[i];
      requests[i].aio_sigevent.sigev_notify = SIGEV_NONE;
      queued[i] = ::aio_fsync(O_DSYNC, &requests[i]) == 0;
      if (!queued[i]) results[i] = dataSync(fds[i]);
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      if (queued[i]) results[i] = awaitFlush(requests[i]);
    }
  }
  int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : -errno; }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
  }
  int syncDirectory(const std::string& path) override {
    const std::string dir = directoryOf(path);
    const int fd =
        retryInterrupted([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return fd;
    const int synced = fsync(fd);
    ::close(fd);
    // Some network file systems cannot sync a directory; their renames are durable as made.
    return synced == -EINVAL ? 0 : synced;
  }
};

PosixFileIo posix;
FileIo* current = &posix;

}  // namespace

void FileIo::syncData(std::span<const int> fds, std::span<int> results) {
  for (size_t i = 0; i < fds.size(); ++i) results[i] = fsync(fds[i]);
}

FileIo& posixFileIo() {
  return posix;
}

FileIo& fileIo() {
  return *current;
}

void setFileIo(FileIo* io) {
  current = io ? io : &posix;
}

}  // namespace records
