// The run of a report program: the title box, the selection screen, the report to the chosen
// destination, the end-of-report wait and "PRINT ANOTHER ...? (Y/N):", until the user returns to
// the menu; and the report-date question the selection screens of the reports share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/console/dates.h"
#include "core/console/frame.h"
#include "core/report/report_sink.h"

namespace clientreport {

struct ReportProgram {
  std::string_view screenTitle;      // in the title box, "< ... >"
  std::string_view anotherQuestion;  // at 1800, its answer one column after it, default N
  // The selection screen; false when the user pressed escape (back to the menu).
  std::function<bool(report::ReportSink&)> askSelections;
  // Prints the report to the opened output; false when no client was reported.
  std::function<bool(report::ReportSink&)> printReport;
};

// Runs the program; ends by returning to the menu. A report that found no client says so on
// row 21 before the end-of-report wait.
[[noreturn]] void runReportProgram(console::Frame& frame, const ReportProgram& program);

// "REPORT DATE:" at position with the date prompt 13 columns on; when the destination is not a
// file, the rest of the destination row (25 blanks at 435) is cleared. False when the user moved
// back out of it; otherwise display holds MM/DD/YY.
bool askReportDate(report::ReportSink& sink, int position, console::DateParts& date,
                   std::string& display);

}  // namespace clientreport
