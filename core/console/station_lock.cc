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

StationLock::Answer StationLock::tryHold(const std::string& dir, int stationNumber,
                                         std::optional<StationLock>& lock) {
  int fd = records::openRegularFile(stationLockFile(dir, stationNumber), O_RDWR | O_CREAT);
  if (fd < 0) return Answer::Unavailable;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) {
    lock.emplace(StationLock(fd));
    return Answer::Held;
  }
  int err = errno;
  ::close(fd);
  return err == EAGAIN || err == EACCES ? Answer::Busy : Answer::Unavailable;
}

int StationLock::holdLowestFree(const std::string& dir, std::optional<StationLock>& lock) {
  for (int station = 1; station <= kHighestStation; ++station) {
    Answer answer = tryHold(dir, station, lock);
    if (answer == Answer::Held) return station;
    if (answer == Answer::Unavailable) return -1;
  }
  return 0;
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
