/*
 * Lays out the budget report line by line on a ReportSink. printClient takes the figures from
 * clientFigures and prints the client's block, and each line first passes through line(), which
 * asks pages_ for room; once that fails, the rest of the block is dropped and false goes back to
 * the caller. Headings are not printed directly: pages_ calls heading() through the callback it is
 * given. In a grouped report beginGroup must come before the group's pages, because the heading
 * names timekeeper_.
 */
#include "apps/budpur/budget_printer.h"

#include "apps/report/client_number_text.h"
#include "apps/report/client_walk.h"
#include "apps/report/page_title.h"
#include "core/records/number_text.h"

namespace budpur {
namespace {

constexpr int kRightMargin = 80;
constexpr int kPrinterPageLength = 56;
constexpr int kScreenPageLength = 23;
constexpr size_t kNameWidth = 25;
constexpr size_t kSecondLineWidth = 32;

}  // namespace

// The sink, options and files are kept by reference and must outlive the printer. pages_ is
// initialised before title_, so the heading callback must not run during construction.
BudgetPrinter::BudgetPrinter(report::ReportSink& sink, const BudgetOptions& options,
                             BudgetFiles& files)
    : sink_(sink),
      options_(options),
      files_(files),
      pages_(sink, [this](bool) { heading(); }),
      title_("ORVELLAN " + sink.frame().handover().clientTerm() + " BUDGET REPORT") {
  sink_.setRightMargin(kRightMargin);
  sink_.setPageLength(sink.pagedLikePrinter() ? kPrinterPageLength : kScreenPageLength);
}

void BudgetPrinter::beginGroup(int t) {
  // Set before the group starts, so that a heading printed from here on names the new timekeeper.
  timekeeper_ = t;
  sink_.startGroup();
}

bool BudgetPrinter::stopRequested() {
  sink_.checkReportEscape();
  return pages_.stopped();
}

void BudgetPrinter::endGroup() {
  sink_.ejectPage();
}

void BudgetPrinter::heading() {
  const console::HandoverValues& values = sink_.frame().handover();
  clientreport::writePageTitle(sink_, options_.reportDateText, title_, values.firmName());
  const report::TimekeeperRange& range = options_.selections.timekeepers;
  std::string line = range.word() + values.timekeeperTerm() + ":";
  // A grouped report names the one timekeeper whose pages these are; otherwise the heading gives
  // the whole range.
  if (options_.grouped()) {
    line +=
        records::numberText(timekeeper_) + " " + files_.timekeeper(timekeeper_).timekeeperName();
  } else {
    line += " " + range.firstTimekeeper + " TO" + records::numberText(range.last());
  }
  sink_.writeText(1, line);
  sink_.endLine();
  sink_.endLine();
  sink_.writeText(14, "HOURS   BUDGET");
  sink_.writeText(35, "FEES  EXPENSES  ADVANCES      TOTAL     BUDGET");
  sink_.endLine();
  sink_.writeText(14, "-----   ------");
  sink_.writeText(35, "----  --------  --------      -----     ------");
  sink_.endLine();
}

bool BudgetPrinter::line() {
  return pages_.room(1);
}

bool BudgetPrinter::clientLine(const records::ClientRecordView& client) {
  if (!line()) return false;
  sink_.writeText(
      1, clientreport::clientNumberText(client.clientNumber(), sink_.frame().clientNumberLayout()) +
             static_cast<char>(client.billingFrequency()));
  // The cuts keep the columns apart: 25 characters from column 15 end at 39, and 32 from column 41
  // end at 72, ahead of the timekeeper at 74.
  sink_.writeText(15, client.clientName().substr(0, kNameWidth));
  sink_.writeText(41, client.clientName2().substr(0, kSecondLineWidth));
  // In a grouped report the heading already names the timekeeper, so the client line leaves it
  // out.
  if (!options_.grouped()) {
    const int t = clientreport::clientTimekeeper(client, options_.timekeeperKind());
    sink_.writeText(74, records::zeroFilled(t) + " " + files_.timekeeper(t).timekeeperInitials());
  }
  sink_.endLine();
  return true;
}

bool BudgetPrinter::amountsLine(std::string_view label, double hours, double fees, double expenses,
                                double advances) {
  if (!line()) return false;
  sink_.writeText(1, label);
  // The formats give width and decimals, and the fields join up: 28 with width 11 ends at 38, and
  // the next starts at 39. Columns 19 to 27 and those from 70 on stay blank here, because the
  // budgets stand there on the total line.
  sink_.writeNumber(10, hours, 9.2);
  sink_.writeNumber(28, fees, 11.2);
  sink_.writeNumber(39, expenses, 10.2);
  sink_.writeNumber(49, advances, 10.2);
  sink_.writeNumber(59, fees + expenses + advances, 11.2);
  sink_.endLine();
  return true;
}

bool BudgetPrinter::percentLine(double hours, double fees, double expenses, double advances,
                                const BudgetFigures& f) {
  if (!line()) return false;
  const double amount = f.amountBudget;
  sink_.writeText(1, "% OF BUDGET");
  // Each number ends just before its percent sign: column 12 with width 7 ends at 18, and the sign
  // is at 19. Hours are measured against the hours budget, the other four columns against the one
  // amount budget.
  sink_.writeNumber(12, budgetPercent(hours, f.hoursBudget), 7);
  sink_.writeText(19, "%");
  sink_.writeNumber(29, budgetPercent(fees, amount), 10);
  sink_.writeText(39, "%");
  sink_.writeNumber(40, budgetPercent(expenses, amount), 9);
  sink_.writeText(49, "%");
  sink_.writeNumber(50, budgetPercent(advances, amount), 9);
  sink_.writeText(59, "%");
  // Rounded from the sum, not added from the columns, so it can differ from them: with a budget of
  // 1000, fees of 4 and expenses of 4 each show 0, while the total of 8 shows 1.
  sink_.writeNumber(60, budgetPercent(fees + expenses + advances, amount), 10);
  sink_.writeText(70, "%");
  sink_.endLine();
  return true;
}

bool BudgetPrinter::totalLine(const BudgetFigures& f) {
  if (!line()) return false;
  // Progress fees are not part of this total or of its percentages; they appear only on their own
  // line.
  const double fees = f.billedFees + f.wipFees;
  const double expenses = f.billedExpenses + f.wipExpenses;
  const double advances = f.billedAdvances + f.wipAdvances;
  sink_.writeText(1, "TOTAL");
  sink_.writeNumber(10, f.billedHours + f.wipHours, 9.2);
  sink_.writeNumber(19, f.hoursBudget, 9.2);
  sink_.writeNumber(28, fees, 11.2);
  sink_.writeNumber(39, expenses, 10.2);
  sink_.writeNumber(49, advances, 10.2);
  sink_.writeNumber(59, fees + expenses + advances, 11.2);
  sink_.writeNumber(70, f.amountBudget, 11.2);
  sink_.endLine();
  return true;
}

bool BudgetPrinter::printClient(const records::ClientRecordView& client) {
  const BudgetFigures f =
      clientFigures(client, files_.fees, files_.costs, files_.ledger, options_.selections.dates);
  // Checked before the block starts, so a client that comes when the page is already past its
  // length begins on a new one.
  if (sink_.lineCount() > sink_.pageLength()) pages_.newPage(true);
  // The order of the chain is the order of the printed lines, and the first false ends it. The
  // progress line is left out when its sum is zero, which counts as success.
  return clientLine(client) &&
         amountsLine("BILLED", f.billedHours, f.billedFees, f.billedExpenses, f.billedAdvances) &&
         percentLine(f.billedHours, f.billedFees, f.billedExpenses, f.billedAdvances, f) &&
         (f.progressFeesBilled == 0 || progressLine(f)) &&
         amountsLine("WIP", f.wipHours, f.wipFees, f.wipExpenses, f.wipAdvances) &&
         percentLine(f.wipHours, f.wipFees, f.wipExpenses, f.wipAdvances, f) && totalLine(f) &&
         percentLine(f.billedHours + f.wipHours, f.billedFees + f.wipFees,
                     f.billedExpenses + f.wipExpenses, f.billedAdvances + f.wipAdvances, f) &&
         emptyLine() && emptyLine();
}

bool BudgetPrinter::emptyLine() {
  if (!line()) return false;
  sink_.endLine();
  return true;
}

bool BudgetPrinter::progressLine(const BudgetFigures& f) {
  if (!line()) return false;
  sink_.writeText(1, "PROGRESS FEES BILLED");
  sink_.writeNumber(28, f.progressFeesBilled, 11.2);
  sink_.endLine();
  return true;
}

}  // namespace budpur
