/*
 * Starts pages on the sink and has the report's callback write each heading.
 */
#include "apps/report/report_pages.h"

namespace clientreport {

bool ReportPages::room(int lines) {
  sink_.checkReportEscape();
  if (stopped()) return false;
  if (sink_.pageFull(lines)) newPage(false);
  // Tested again, since a stop during the page break must also keep the caller from printing.
  return !stopped();
}

void ReportPages::newPage(bool fromClientStart, bool restartNumbering) {
  const report::ReportAnswers& answers = sink_.answers();
  if (!fromClientStart && answers.reportDestination == "D" && answers.pageMode == "C") return;
  sink_.startPage(restartNumbering);
  if (stopped() || sink_.headingsOff()) return;
  heading_(fromClientStart);
}

}  // namespace clientreport
