/*
 * Prints a block of rows for each client passed in, with page breaks and headings handled by a
 * page object that calls back into heading. printClient fetches the figures, builds the rows as
 * plain data, counts the lines they will take, asks for that room and only then prints. beginGroup
 * has to come before the clients of a group, because a grouped heading names the current
 * timekeeper. A false result from a printing step means the report was stopped, and printClient
 * hands it on to its caller.
 */
#include "apps/budpur/budget_printer.h"

#include "apps/report/client_number_text.h"
#include "apps/report/client_walk.h"
#include "apps/report/page_title.h"
#include "core/records/number_text.h"
#include "core/report/number_fill.h"

namespace budpur {
namespace {

constexpr int kRightMargin = 80;
constexpr int kPrinterPageLength = 56;
constexpr int kScreenPageLength = 23;
constexpr size_t kNameWidth = 25;
constexpr size_t kSecondLineWidth = 32;

}  // namespace

// The heading callback uses title_ and timekeeper_, which are initialised after pages_, so it must
// not run before construction is complete. The sink, options and files are held by reference and
// have to outlive the printer.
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
  // the range that was selected.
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
  // The cuts keep the fields apart: 25 characters from column 15 end at 39, before the second name
  // at 41, whose 32 characters end at 72, before the timekeeper at 74.
  sink_.writeText(15, client.clientName().substr(0, kNameWidth));
  sink_.writeText(41, client.clientName2().substr(0, kSecondLineWidth));
  // In a grouped report the heading already names the timekeeper, so the client line shows one
  // only when the report is not grouped.
  if (!options_.grouped()) {
    const int t = clientreport::clientTimekeeper(client, options_.timekeeperKind());
    sink_.writeText(74, records::zeroFilled(t) + " " + files_.timekeeper(t).timekeeperInitials());
  }
  sink_.endLine();
  return true;
}

// The whole part of a format is the width of the field. Fees at column 28 with 11.2 fill columns
// 28 to 38, and expenses follow at 39.
std::vector<BudgetPrinter::Cell> BudgetPrinter::amountCells(double hours, double fees,
                                                            double expenses, double advances) {
  return {{10, hours, 9.2},
          {28, fees, 11.2},
          {39, expenses, 10.2},
          {49, advances, 10.2},
          {59, fees + expenses + advances, 11.2}};
}

// Each field starts further right than its amount but ends in the same column: fees fill 29 to 38
// here, as against 28 to 38 above. That leaves column 39 for the percent sign ahead of the
// expenses at 40. Parts and total are rounded separately, so three parts of 10.4 show 10 each
// beside a total of 31.
std::vector<BudgetPrinter::Cell> BudgetPrinter::percentCells(double hours, double fees,
                                                             double expenses, double advances,
                                                             const BudgetFigures& f) {
  const double amount = f.amountBudget;
  return {{12, budgetPercent(hours, f.hoursBudget), 7},
          {29, budgetPercent(fees, amount), 10},
          {40, budgetPercent(expenses, amount), 9},
          {50, budgetPercent(advances, amount), 9},
          {60, budgetPercent(fees + expenses + advances, amount), 10}};
}

std::vector<BudgetPrinter::Cell> BudgetPrinter::totalCells(const BudgetFigures& f) {
  std::vector<Cell> cells =
      amountCells(f.billedHours + f.wipHours, f.billedFees + f.wipFees,
                  f.billedExpenses + f.wipExpenses, f.billedAdvances + f.wipAdvances);
  // The hours budget goes in second place to keep the cells in column order; from column 19 it
  // ends at 27, just before the fees at 28.
  cells.insert(cells.begin() + 1, {19, f.hoursBudget, 9.2});
  cells.push_back({70, f.amountBudget, 11.2});
  return cells;
}

std::vector<BudgetPrinter::Row> BudgetPrinter::blockRows(const BudgetFigures& f) {
  std::vector<Row> rows;
  rows.push_back(
      {"BILLED", amountCells(f.billedHours, f.billedFees, f.billedExpenses, f.billedAdvances)});
  rows.push_back({"% OF BUDGET", percentCells(f.billedHours, f.billedFees, f.billedExpenses,
                                              f.billedAdvances, f)});
  // Progress fees get a row of their own when there are some, and they enter neither the TOTAL row
  // nor a percentage.
  if (f.progressFeesBilled != 0) {
    rows.push_back({"PROGRESS FEES BILLED", {{28, f.progressFeesBilled, 11.2}}});
  }
  rows.push_back({"WIP", amountCells(f.wipHours, f.wipFees, f.wipExpenses, f.wipAdvances)});
  rows.push_back(
      {"% OF BUDGET", percentCells(f.wipHours, f.wipFees, f.wipExpenses, f.wipAdvances, f)});
  rows.push_back({"TOTAL", totalCells(f)});
  rows.push_back({"% OF BUDGET", percentCells(f.billedHours + f.wipHours, f.billedFees + f.wipFees,
                                              f.billedExpenses + f.wipExpenses,
                                              f.billedAdvances + f.wipAdvances, f)});
  return rows;
}

bool BudgetPrinter::printRow(const Row& row) {
  if (!line()) return false;
  sink_.writeText(1, row.label);
  // The first character of the label decides whether signs are printed, so a label starting with
  // '%' must go with percentage cells.
  const bool percent = row.label[0] == '%';
  for (const Cell& c : row.cells) {
    sink_.writeNumber(c.column, c.value, c.format);
    // Each percentage is followed by its sign, just after its field.
    if (percent) sink_.writeText(c.column + static_cast<int>(c.format), "%");
  }
  sink_.endLine();
  return true;
}

bool BudgetPrinter::printClient(const records::ClientRecordView& client) {
  const BudgetFigures f =
      clientFigures(client, files_.fees, files_.costs, files_.ledger, options_.selections.dates);
  // When the line count is already past the page length, a new page is started before room for the
  // block is asked for.
  if (sink_.lineCount() > sink_.pageLength()) pages_.newPage(true);
  // The client's lines stay on one page (a number that fills its field takes a line more); the
  // two empty lines after them only where they fit.
  const std::vector<Row> rows = blockRows(f);
  // The count starts at 1 for the client line. Six rows make 7 lines, or 8 with the progress row,
  // plus the extra lines of numbers too wide for their fields.
  int lines = 1;
  for (const Row& row : rows) {
    lines += 1;
    for (const Cell& c : row.cells) lines += report::numberExtraLines(c.value, c.format);
  }
  // Room for the whole block is asked for before its first line; asking later could leave the
  // client line on one page and its figures on the next.
  if (!pages_.keep(lines) || !clientLine(client)) return false;
  for (const Row& row : rows) {
    if (!printRow(row)) return false;
  }
  // Set once all rows are out, so a block that was stopped halfway does not count as printed. It
  // is not reset between groups.
  printed_ = true;
  return pages_.blankLines(2);
}

}  // namespace budpur
