#include "core/records/lock_service.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "core/records/client_files.h"
#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"
#include "core/records/safe_open.h"
#include "core/records/share_probe.h"

namespace records {
namespace {

// The pause before a lock file that could not be opened or locked is tried again, and the tries
// after which the user is told which lock file it is.
constexpr std::chrono::milliseconds kRetryPause(100);
// The pause between two asks for a lock that another program holds.
constexpr std::chrono::milliseconds kBusyPause(10);
constexpr int kTriesBeforeTelling = 20;
constexpr int kLocationLock = 1601;

std::string& lockDirectory() {
  static std::string dir;
  return dir;
}

// Descriptors of the lock files held, by lock name (ids sharing a name share the lock).
std::map<std::string, int>& heldLocks() {
  static std::map<std::string, int> held;
  return held;
}

// Asks for the write lock on the first byte of the lock file, without waiting.
bool lockFirstByte(int fd) {
  struct flock request = {};
  request.l_type = F_WRLCK;
  request.l_whence = SEEK_SET;
  request.l_start = 0;
  request.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &request) == 0;
}

// Opens the lock file and waits for the write lock on its first byte, asking again every pause
// and telling the error sink at every try how long the wait has lasted (the sink shows it and
// may end the run); -errno when the file cannot be opened or locked.
int takeLockFile(const std::string& path) {
  FileIo& io = fileIo();
  const int fd = io.open(path);
  if (fd < 0) return fd;
  const auto start = std::chrono::steady_clock::now();
  bool busy = false;
  while (!lockFirstByte(fd)) {
    const int err = errno;
    if (err != EAGAIN && err != EACCES && err != EINTR) {
      io.close(fd);
      return -err;
    }
    busy = true;
    try {
      errorSink().lockBusy(path, std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start));
    } catch (...) {
      io.close(fd);
      throw;
    }
    std::this_thread::sleep_for(kBusyPause);
  }
  if (busy) errorSink().lockGranted(path);
  return fd;
}

// Tells the user which lock file cannot be had; returns to try again (or the run ends).
void tellLockFailure(const std::string& path, int err) {
  errorSink().waitFailure(
      err == ENOENT ? kErrPathNotFound : errorNumberFromErrno(err), kLocationLock,
      "CANNOT OPEN THE LOCK FILE " + path + " (" + describeOpenError(err) + ")");
}

// Refuses, before the first lock of the run and so before the first shared write, a share that
// cannot keep this machine's view in step with the others'; returns when the share is fit.
void checkShareOnce() {
  static std::string fitDirectory;
  static bool checked = false;
  if (checked && fitDirectory == lockDirectory()) return;
  std::string problem;
  while (!(problem = shareProblem(lockDirectory())).empty()) {
    errorSink().ioFailure(
        kErrShareUnfit, kLocationLock,
        "SHARE UNFIT FOR SEVERAL WORKSTATIONS: " + problem + " - SEE " + kShareGuideSection);
  }
  checked = true;
  fitDirectory = lockDirectory();
}

void releaseByName(const std::string& name) {
  auto& held = heldLocks();
  const auto it = held.find(name);
  if (it == held.end()) return;
  fileIo().close(it->second);  // closing the only descriptor of the description ends its lock
  held.erase(it);
}

}  // namespace

void setLockDirectory(const std::string& dataPath) {
  lockDirectory() = dataPath;
}

std::string lockName(int lockId) {
  switch (lockId) {
    case 2:
      return "WNLOCK  DTA";
    case 3:
      return "KVLOCK  DTA";
    case 4:
      return "PZLOCK  DTA";
    case 5:
      return "HMLOCK  DTA";
    default:
      return "QXLOCK  DTA";
  }
}

std::string lockFilePath(int lockId) {
  const std::string name = lockName(lockId);
  std::string base = name.substr(0, 8);
  base.erase(base.find_last_not_of(' ') + 1);
  return resolveFileName(dataFileName(lockDirectory(), base + "." + name.substr(8)));
}

void acquireLock(int lockId, int networkMode) {
  if (networkMode != kNetworkFileLogging && networkMode != kNetworkLockService) return;
  const std::string name = lockName(lockId);
  if (heldLocks().count(name)) return;
  checkShareOnce();
  int fd = takeLockFile(lockFilePath(lockId));
  // The file-logging network asks again until the lock is granted, telling the user after a
  // while which lock file it waits for; the lock service is asked once and its answer is not
  // examined.
  for (int tries = 1; fd < 0 && networkMode == kNetworkFileLogging; ++tries) {
    if (tries % kTriesBeforeTelling == 0) tellLockFailure(lockFilePath(lockId), -fd);
    std::this_thread::sleep_for(kRetryPause);
    fd = takeLockFile(lockFilePath(lockId));
  }
  if (fd >= 0) heldLocks()[name] = fd;
}

void releaseLock(int lockId, int networkMode) {
  if (networkMode == kNetworkFileLogging) {
    try {
      RecordFile::syncAll();
    } catch (...) {
      releaseAllLocks();
      throw;
    }
    releaseAllLocks();
  } else if (networkMode == kNetworkLockService) {
    releaseByName(lockName(lockId));
  }
}

void releaseAllLocks() {
  auto& held = heldLocks();
  for (const auto& [name, fd] : held) fileIo().close(fd);
  held.clear();
}

bool holdsLock(int lockId) {
  return heldLocks().count(lockName(lockId)) != 0;
}

void markFilesShareable(const std::string&, const std::string&, const std::string&) {}

uint64_t diskFreeSpace(const std::string& path) {
  struct statvfs fs;
  if (::statvfs(path.empty() ? "." : path.c_str(), &fs) != 0) return 0;
  return static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize);
}

int videoMode() {
  return 3;
}

}  // namespace records
