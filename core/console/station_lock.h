// Station numbers held for the run. Each station has a lock file in the data directory
// (QXSTAT05.LCK for the suffix 05), locked with an open-file-description lock for as long as a
// program of the suite runs on it, so that two workstations started standalone on one data
// directory never share a verification list or a scan file. The lock goes with the process (an
// exit, a kill, a crash) and is not inherited by the next program of a chain, which takes it
// again. The lock files stay in the directory, as the named lock files do.
//
// Byte 0 of a station's lock file is locked while the station is held; byte 1 while the program
// holding it runs without network locking (network type 0), so that a station started beside it
// can tell that the two would append to the same files unguarded.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace console {

inline constexpr int kHighestStation = 99;

class StationLock {
 public:
  enum class Answer { kHeld, kBusy, kUnavailable };

  // Tries to hold the station of stationNumber (its suffix) in the directory dir. Busy when
  // another running program holds it; Unavailable when its lock file cannot be made (no such
  // directory, a file system without locks): the run goes on without.
  static Answer tryHold(const std::string& dir, int stationNumber,
                        std::optional<StationLock>& lock);
  // The lowest station 1 to 99 that no running program holds, held; 0 when every one is busy, or
  // -1 when the lock files cannot be made.
  static int holdLowestFree(const std::string& dir, std::optional<StationLock>& lock);

  // Marks (or no longer marks) the station as running without network locking.
  void markUnlocked(bool unlocked);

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

// A station another running program holds in a directory.
struct RunningStation {
  int station;
  bool unlocked;  // it runs without network locking
};
// The stations 1 to 99, other than ownStation's suffix, that running programs hold in dir.
std::vector<RunningStation> otherRunningStations(const std::string& dir, int ownStation);

}  // namespace console
