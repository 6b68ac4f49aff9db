#include "core/records/file_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/records/safe_open.h"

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

// Threads that each make one fdatasync at a time for syncData, started when first needed and
// kept for the run, every signal blocked in them so that signals reach the program's thread. A
// child made by fork has none of its parent's threads and starts its own.
class FlushThreads {
 public:
  // fdatasync of every fd at once, the first on the calling thread; results as 0 or -errno.
  void run(std::span<const int> fds, std::span<int> results) {
    std::unique_lock lock(mutex_);
    start(fds.size() - 1);
    for (size_t i = 1; i < fds.size(); ++i) jobs_.push_back({fds[i], &results[i]});
    pending_ = fds.size() - 1;
    wake_.notify_all();
    lock.unlock();
    results[0] = dataSync(fds[0]);
    lock.lock();
    done_.wait(lock, [&] { return pending_ == 0; });
  }

 private:
  struct Job {
    int fd;
    int* result;
  };

  void start(size_t wanted) {
    if (owner_ != ::getpid()) {
      owner_ = ::getpid();
      started_ = 0;
    }
    sigset_t all, before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    for (; started_ < wanted; ++started_) std::thread([this] { work(); }).detach();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return !jobs_.empty(); });
      const Job job = jobs_.back();
      jobs_.pop_back();
      lock.unlock();
      *job.result = dataSync(job.fd);
      lock.lock();
      if (--pending_ == 0) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<Job> jobs_;
  size_t pending_ = 0;
  size_t started_ = 0;
  pid_t owner_ = 0;
};

// Never destroyed: its threads wait on it until the program ends.
FlushThreads& flushThreads() {
  static FlushThreads* threads = new FlushThreads;
  return *threads;
}

class PosixFileIo : public FileIo {
 public:
  int open(const std::string& path) override { return openRegularFile(path, O_RDWR | O_CREAT); }
  int close(int fd) override { return ::close(fd) == 0 ? 0 : -errno; }
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    return retryInterrupted([&] { return ::pread(fd, buf, n, offset); });
  }
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
    return retryInterrupted([&] { return ::pwrite(fd, buf, n, offset); });
  }
  // Asked of the file server itself: a network client keeps the attributes it last saw for a
  // while (a FUSE mount's attribute timeout) and would give another machine's appends late.
  off_t size(int fd) override {
    struct statx st;
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &st) != 0) return -errno;
    return static_cast<off_t>(st.stx_size);
  }
  int fsync(int fd) override {
    return retryInterrupted([&] { return ::fsync(fd); });
  }
  // fdatasync of every file: the data and the length, not the times. The writeback of all is
  // started before the first flush is waited for, and the flushes run at once.
  void syncData(std::span<const int> fds, std::span<int> results) override {
    for (int fd : fds) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint only
    if (fds.size() == 1) {
      results[0] = dataSync(fds[0]);
    } else if (!fds.empty()) {
      flushThreads().run(fds, results);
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

int FileIo::dropCache(int fd) {
  return -::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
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
