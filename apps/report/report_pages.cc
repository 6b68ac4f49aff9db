/*
 * Puts an escape test and a page-fit test in front of each line a client report prints, and starts
 * a page with the report's own heading when the line would not fit. room and keep both go through
 * newPage, which notes how many lines a continued page's heading took; keep works from that
 * figure.
 */
#include "apps/report/report_pages.h"

namespace clientreport {

bool ReportPages::room(int lines) {
  sink_.checkReportEscape();
  if (stopped()) return false;
  if (sink_.pageFull(lines)) newPage(false);
  return !stopped();
}

bool ReportPages::keep(int lines) {
  // With 60 lines to a page and a continued heading of 10, a block of 51 asks for one line only,
  // as a new page could not hold it either.
  return room(lines > sink_.pageLength() - continuedHeading_ ? 1 : lines);
}

bool ReportPages::blankLines(int lines) {
  sink_.checkReportEscape();
  for (int i = 0; i < lines && !breaks(1); ++i) sink_.endLine();
  return !stopped();
}

bool ReportPages::breaks(int lines) const {
  const report::ReportAnswers& answers = sink_.answers();
  return sink_.pageFull(lines) && !sink_.headingsOff() &&
         !(answers.reportDestination == "D" && answers.pageMode == "C");
}

void ReportPages::newPage(bool fromClientStart, bool restartNumbering) {
  const report::ReportAnswers& answers = sink_.answers();
  if (!fromClientStart && answers.reportDestination == "D" && answers.pageMode == "C") return;
  sink_.startPage(restartNumbering);
  if (stopped() || sink_.headingsOff()) return;
  heading_(fromClientStart);
  if (!fromClientStart) continuedHeading_ = sink_.lineCount();
}

}  // namespace clientreport
