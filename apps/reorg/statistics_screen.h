// The statistics screen of a reorganization run: the column headings, the nine rows of files
// and keys, each row's old, deleted, error and new counts right-justified in 7 characters at
// columns 22, 31, 40 and 49, and the status line on row 19.
#pragma once

#include "apps/reorg/reorg_progress.h"
#include "core/console/frame.h"

namespace reorg {

inline constexpr std::string_view kReorgTitle = "< REORGANIZE ORVELLAN DATA FILES >";

// Clears the screen and shows the title box of the reorganization.
void showReorgTitle(console::Frame& frame);

class StatisticsScreen : public ReorgProgress {
 public:
  explicit StatisticsScreen(console::Frame& frame) : frame_(frame) {}

  // Clears the screen and draws the title, the headings and the row names.
  void draw();
  void count(int row, CountColumn column, uint64_t value) override;
  void status(std::string_view text) override;

 private:
  console::Frame& frame_;
};

}  // namespace reorg
