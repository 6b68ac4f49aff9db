/*
 * Wires the selection screen and the report into the shared report loop as two callbacks over one
 * options object, which outlives them because the loop does not return.
 */
#include "apps/wipd/wip_program.h"

#include "apps/report/report_program.h"
#include "apps/wipd/selection_screen.h"
#include "apps/wipd/wip_report.h"

namespace wipd {

void runWipReport(console::Frame& frame) {
  WipOptions options = initialWipOptions(frame);
  clientreport::ReportProgram program;
  program.screenTitle = kScreenTitle;
  program.anotherQuestion = kAnotherQuestion;
  program.askSelections = [&options](report::ReportSink& sink) {
    if (!askWipSelections(sink, options)) return false;
    // Reached only with confirmed answers, before the report derives its layout from them.
    applyDeletedOnly(options);
    return true;
  };
  program.printReport = [&options](report::ReportSink& sink) {
    return WipReport(sink, options).run();
  };
  clientreport::runReportProgram(frame, program);
}

}  // namespace wipd
