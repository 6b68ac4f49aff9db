/*
 * Runs the budget report as a cycle of asking and printing, both handed to runReportProgram as
 * callbacks. They share one BudgetOptions, so what the screen step stores is what the print step
 * reads, and it is still there for the next report. Each printing opens its own files and printer,
 * then lets runTimekeeperPasses drive the client walk through hooks that skip, defer or print a
 * client.
 */
#include "apps/budpur/budget_report.h"

#include <string>

#include "apps/budpur/budget_printer.h"
#include "apps/budpur/budget_screen.h"
#include "apps/report/report_program.h"
#include "apps/report/selection_walk.h"
#include "apps/report/timekeeper_groups.h"
#include "apps/report/timekeeper_passes.h"
#include "core/records/file_catalogue.h"

namespace budpur {
namespace {

constexpr int kSearchingPosition = 1830;

void showSearching(console::Frame& frame) {
  frame.positionCursor(kSearchingPosition);
  frame.selectHighlight();
  frame.write(console::kSearchingText);
  frame.selectNormal();
}

// The client passes of one report, until the last client or the escape key.
void printClients(BudgetPrinter& printer, BudgetFiles& files, const BudgetOptions& options,
                  const std::string& orderListName) {
  clientreport::TimekeeperGroups groups(orderListName);
  clientreport::ClientWalk walk(files.clients,
                                clientreport::walkFromSelections(options.selections));
  clientreport::PassPlan plan;
  plan.firstTimekeeper = options.selections.timekeepers.first();
  plan.lastTimekeeper = options.selections.timekeepers.last();
  plan.grouped = options.grouped();
  clientreport::PassHooks hooks;
  hooks.beginGroup = [&](int t) { printer.beginGroup(t); };
  hooks.stopRequested = [&] { return printer.stopRequested(); };
  // A client that is skipped or deferred returns true without printing. The budget test comes
  // first, so a client without a budget never marks its timekeeper as met. In a grouped report
  // whose first timekeeper is 3, a client of timekeeper 5 met in the first pass is marked,
  // deferred under 5 and not printed; a client of 3 goes straight to the printer.
  hooks.process = [&](uint64_t record, int t, bool firstPass) {
    const records::ClientRecordView client(files.clients.master.buffer());
    if (!hasBudget(client)) return true;
    if (firstPass && t == plan.firstTimekeeper) {
      const int own = clientreport::clientTimekeeper(client, options.timekeeperKind());
      groups.markMet(own);
      if (plan.grouped && own != t) {
        groups.defer(record, own);
        return true;
      }
    }
    return printer.printClient(client);
  };
  hooks.endGroup = [&](int) { printer.endGroup(); };
  clientreport::runTimekeeperPasses(plan, walk, groups, hooks);
  groups.finish();
}

bool printReport(report::ReportSink& sink, const BudgetOptions& options) {
  console::Frame& frame = sink.frame();
  showSearching(frame);
  BudgetFiles files;
  files.open(frame);
  BudgetPrinter printer(sink, options, files);
  printClients(printer, files, options,
               frame.dataFile(records::stationFileName(records::kReportOrderPrefix,
                                                       frame.stationSuffix(), ".key")));
  files.close();
  return printer.printedAny();
}

}  // namespace

void runBudgetReport(console::Frame& frame) {
  // Both callbacks hold this by reference, so it has to live in this function for as long as
  // runReportProgram runs.
  BudgetOptions options = initialBudgetOptions(frame);
  const std::string title = "< " + frame.handover().clientTerm() + " BUDGET REPORT >";
  clientreport::ReportProgram program;
  program.screenTitle = title;
  program.anotherQuestion = "PRINT ANOTHER REPORT? (Y/N):";
  program.askSelections = [&options](report::ReportSink& sink) {
    return askBudgetSelections(sink, options);
  };
  program.printReport = [&options](report::ReportSink& sink) { return printReport(sink, options); };
  clientreport::runReportProgram(frame, program);
}

}  // namespace budpur
