// The grouping of a report by timekeeper: a flag per timekeeper number 0 to 999, set when a
// client of his was met, and the client order list qkordNN.key of the station (11-byte entries:
// the client's master record and the timekeeper to report it under), written while the first
// timekeeper of the range is walked and read, in the order written, in the passes of the later
// timekeepers. The list is emptied when the report starts and removed when it ends, however it
// ends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/records/record_file.h"

namespace clientreport {

inline constexpr int kHighestTimekeeper = 999;

class TimekeeperGroups {
 public:
  // Opens the order list at fileName, emptied.
  explicit TimekeeperGroups(std::string fileName);
  ~TimekeeperGroups();
  TimekeeperGroups(const TimekeeperGroups&) = delete;
  TimekeeperGroups& operator=(const TimekeeperGroups&) = delete;

  // REQUIRES: 0 <= t <= 999 (numbers outside are held to that range).
  void markMet(int t);
  bool met(int t) const;

  // Appends an entry for a client to be reported in t's pass.
  void defer(uint64_t clientRecord, int t);
  uint64_t entryCount() const { return count_; }
  // The next entry of t from the read position on (other timekeepers' entries passed over);
  // nothing when the list is exhausted. Each later pass reads on from the list's start.
  std::optional<uint64_t> nextFor(int t);
  void rewind() { readPosition_ = 0; }

  // Clears every flag, closes the list and deletes it.
  void finish();

 private:
  static size_t index(int t);

  std::string fileName_;
  records::RecordFile list_;
  std::array<bool, kHighestTimekeeper + 1> met_{};
  uint64_t count_ = 0;
  uint64_t readPosition_ = 0;
};

}  // namespace clientreport
