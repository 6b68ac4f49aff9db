// The selections of the budget report, kept for the whole run so that every answer is the
// default of the next report: the report date, the date bounds, the timekeeper kind, range and
// grouping, the client order and ranges, and the billing-frequency selection.
#pragma once

#include "core/console/dates.h"
#include "core/console/frame.h"
#include "core/report/selections.h"

namespace budpur {

struct BudgetOptions {
  console::DateParts reportDate;  // at start todayDate
  std::string reportDateText;     // MM/DD/YY
  report::Selections selections;

  char timekeeperKind() const { return selections.timekeepers.timekeeperKind[0]; }
  bool grouped() const { return selections.timekeepers.groupByTimekeeper; }
};

// The values at the start of a run.
BudgetOptions initialBudgetOptions(const console::Frame& frame);

}  // namespace budpur
