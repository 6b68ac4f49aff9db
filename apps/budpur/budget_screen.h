// The selection screen of the budget report: the destination, the report date, the date bounds,
// the timekeeper kind, range and grouping, the client order and ranges, the billing frequency
// and "OK? (Y/N):". The back key leads to the question before; every answer is kept as the
// default of the next report.
#pragma once

#include "apps/budpur/budget_options.h"
#include "core/report/report_sink.h"

namespace budpur {

// Runs the screen until the selections are confirmed (true) or the escape key is pressed at
// the destination or at "OK? (Y/N):" (false).
bool askBudgetSelections(report::ReportSink& sink, BudgetOptions& options);

}  // namespace budpur
