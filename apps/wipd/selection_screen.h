// The selection screen of the detail work-in-process report: the destination, the report date,
// the wide layout, the date bounds, fees or costs, the fee order or cost kind, the timekeeper
// range, the client range, the page, frequency, subtotal, previous-balance, deleted-client,
// billing-code and billing-history questions and "OK? (Y/N):". The back key leads to the
// question before; every answer is kept as the default of the next report.
#pragma once

#include "apps/wipd/wip_options.h"
#include "core/report/report_sink.h"

namespace wipd {

// Runs the screen until the selections are confirmed (true) or the escape key is pressed at
// the destination or at "OK? (Y/N):" (false).
bool askWipSelections(report::ReportSink& sink, WipOptions& options);

}  // namespace wipd
