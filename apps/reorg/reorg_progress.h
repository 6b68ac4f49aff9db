// What the passes report while they run: the counts of the statistics screen and the status
// line. The driver's screen shows them; tests may pass a reporter that shows nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace reorg {

enum class CountColumn { kOld, kDeleted, kError, kNew };

class ReorgProgress {
 public:
  virtual ~ReorgProgress() = default;
  // The count of row (1 to 9 of the statistics screen) in column.
  virtual void count(int row, CountColumn column, uint64_t value) = 0;
  // The status line (row 19).
  virtual void status(std::string_view text) = 0;
};

// Shows nothing.
class SilentProgress : public ReorgProgress {
 public:
  void count(int, CountColumn, uint64_t) override {}
  void status(std::string_view) override {}
};

}  // namespace reorg
