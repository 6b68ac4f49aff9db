// The "REPORT DATE:" question of the reports' selection screens: the date printed in the page
// headings, edited with the report date prompt and kept as the default of the next report.
// Afterwards the rest of the destination row is blanked unless the report goes to a file, whose
// name stays shown there.
#pragma once

#include <string>

#include "core/console/dates.h"
#include "core/report/report_sink.h"

namespace clientreport {

struct ReportDate {
  console::DateParts date;  // at start todayDate
  std::string text;         // MM/DD/YY as last taken
};

// The report date at the start of a run.
ReportDate initialReportDate(const console::Frame& frame);

// Asks the date at position (the answer one column after the prompt); false when the user moved
// back out of it.
bool askReportDate(report::ReportSink& sink, int position, ReportDate& reportDate);

}  // namespace clientreport
