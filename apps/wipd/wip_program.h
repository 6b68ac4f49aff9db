// QXWIPD, the detail work-in-process report: the title, the selection screen, the report, and
// "PRINT ANOTHER DETAIL WIP? (Y/N):" until the user returns to the menu.
#pragma once

#include <string_view>

#include "core/console/frame.h"

namespace wipd {

inline constexpr std::string_view kScreenTitle = "< DETAIL WORK-IN-PROCESS REPORT >";
inline constexpr std::string_view kAnotherQuestion = "PRINT ANOTHER DETAIL WIP? (Y/N):";

// The whole program after the common start-up; ends by returning to the menu.
[[noreturn]] void runWipReport(console::Frame& frame);

}  // namespace wipd
