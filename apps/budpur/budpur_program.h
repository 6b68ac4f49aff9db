// QXBUDPUR holds two functions, chosen by the menu through programOption: 2 runs the archive
// purge, any other value the budget report.
#pragma once

#include "core/console/frame.h"

namespace budpur {

inline constexpr int kPurgeOption = 2;

// The program body: the function programOption chooses, ending toward the menu.
void runBudpur(console::Frame& frame);

}  // namespace budpur
