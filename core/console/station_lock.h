// Station numbers held for the run. Each station has a lock file in the data directory
// (QXSTAT05.LCK for the suffix 05), locked with an open-file-description lock for as long as a
// program of the suite runs on it, so that two workstations started standalone on one data
// directory never share a verification list or a scan file. The lock goes with the process (an
// exit, a kill, a crash) and is not inherited by the next program of a chain, which takes it
// again. The lock files stay in the directory, as the named lock files do.
#pragma once

#include <optional>
#include <string>

namespace console {

inline constexpr int kHighestStation = 99;

class StationLock {
 public:
  enum class Answer { Held, Busy, Unavailable };

  // Tries to hold the station of stationNumber (its suffix) in the directory dir. Busy when
  // another running program holds it; Unavailable when its lock file cannot be made (no such
  // directory, a file system without locks): the run goes on without.
  static Answer tryHold(const std::string& dir, int stationNumber,
                        std::optional<StationLock>& lock);
  // The lowest station 1 to 99 that no running program holds, held; 0 when every one is busy, or
  // -1 when the lock files cannot be made.
  static int holdLowestFree(const std::string& dir, std::optional<StationLock>& lock);

  StationLock(StationLock&& other) noexcept;
  StationLock& operator=(StationLock&& other) noexcept;
  StationLock(const StationLock&) = delete;
  StationLock& operator=(const StationLock&) = delete;
  ~StationLock();

 private:
  explicit StationLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The lock file of a station in dir ("dir/QXSTAT05.LCK").
std::string stationLockFile(const std::string& dir, int stationNumber);

}  // namespace console
