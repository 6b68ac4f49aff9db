// The clearing of productivity totals (programOption 2): at the end of a reporting month the
// month-to-date receipt allocation totals are cleared; when the month after it begins the fiscal
// year, also the year-to-date totals and the timekeeper and category productivity totals. The
// control record, written last, then holds the next reporting month, so a stopped clearing can
// simply be run again.
#pragma once

#include <string>

#include "core/console/frame.h"

namespace reorg {

inline constexpr std::string_view kClearingTitle = "< CLEAR PRODUCTIVITY TOTALS >";

// The month after reportingMonth ("MM/YY") and whether it begins the fiscal year.
struct NextMonth {
  std::string text;  // "MM/YY"
  bool yearEnd = false;
};
NextMonth nextReportingMonth(const std::string& reportingMonth, int fiscalYearFirstMonth);

// Runs the clearing on the frame; ends toward the menu.
void runClearing(console::Frame& frame);

}  // namespace reorg
