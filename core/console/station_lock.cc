/*
 * Claims station numbers through one-byte write locks on a file per station. A StationLock owns
 * the open descriptor and closing it gives the locks up, so a move leaves -1 behind and the
 * descriptor is closed once. The search for other running stations probes the same bytes without
 * locking them.
 */
#include "core/console/station_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/console/frame.h"
#include "core/records/client_files.h"
#include "core/records/safe_open.h"

namespace console {

std::string stationLockFile(const std::string& dir, int stationNumber) {
  return records::dataFileName(dir, "QXSTAT" + stationSuffixFor(stationNumber) + ".LCK");
}

namespace {

constexpr off_t kHeldByte = 0, kUnlockedByte = 1;

struct flock byteLock(short type, off_t byte) {
  // The braces zero the whole request, l_pid included, which the F_OFD commands require to be 0.
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = byte;
  request.l_len = 1;
  return request;
}

// True when another open file description holds a lock on byte of fd's file.
bool lockedElsewhere(int fd, off_t byte) {
  struct flock probe = byteLock(F_WRLCK, byte);
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

}  // namespace

StationLock::Answer StationLock::tryHold(const std::string& dir, int stationNumber,
                                         std::optional<StationLock>& lock) {
  int fd = records::openRegularFile(stationLockFile(dir, stationNumber), O_RDWR | O_CREAT);
  if (fd < 0) return Answer::kUnavailable;
  struct flock held = byteLock(F_WRLCK, kHeldByte);
  if (::fcntl(fd, F_OFD_SETLK, &held) == 0) {
    lock.emplace(StationLock(fd));
    return Answer::kHeld;
  }
  // Saved first because close may change errno.
  int err = errno;
  ::close(fd);
  return err == EAGAIN || err == EACCES ? Answer::kBusy : Answer::kUnavailable;
}

int StationLock::holdLowestFree(const std::string& dir, std::optional<StationLock>& lock) {
  for (int station = 1; station <= kHighestStation; ++station) {
    Answer answer = tryHold(dir, station, lock);
    if (answer == Answer::kHeld) return station;
    // Busy stations are passed over, but a lock file that cannot be used ends the search: with 1
    // and 2 busy and 3 free the result is 3.
    if (answer == Answer::kUnavailable) return -1;
  }
  return 0;
}

void StationLock::markUnlocked(bool unlocked) {
  // Unlocking touches byte 1 alone, so the station itself stays held.
  struct flock mark = byteLock(unlocked ? F_WRLCK : F_UNLCK, kUnlockedByte);
  ::fcntl(fd_, F_OFD_SETLK, &mark);
}

std::vector<RunningStation> otherRunningStations(const std::string& dir, int ownStation) {
  std::vector<RunningStation> running;
  const std::string own = stationSuffixFor(ownStation);
  for (int station = 1; station <= kHighestStation; ++station) {
    if (stationSuffixFor(station) == own) continue;
    // Without O_CREAT the search leaves no new lock files behind; a station whose file cannot be
    // opened counts as not running. This open has its own file description, so even a lock of this
    // same process would show as held, which is why the own suffix is skipped above.
    const int fd = ::open(stationLockFile(dir, station).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (lockedElsewhere(fd, kHeldByte))
      running.push_back({station, lockedElsewhere(fd, kUnlockedByte)});
    ::close(fd);
  }
  return running;
}

StationLock::StationLock(StationLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StationLock& StationLock::operator=(StationLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

StationLock::~StationLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace console
