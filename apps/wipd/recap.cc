// The recap that closes a client: work in process, previous balance, payments and credits,
// balance due, the aging of the balance, other work, budget, wv amounts, billed work, the
// billing history and the billing codes.
#include <cmath>

#include "apps/wipd/recap_figures.h"
#include "apps/wipd/wip_report.h"
#include "apps/wipd/wv_amounts.h"
#include "core/console/dates.h"
#include "core/report/number_fill.h"

namespace wipd {
namespace {

// Prints the closing block of a client from client_.totals, client_.balance and wvAmounts_.
// recapLines works out the height, printRecap asks keep for that much room, and then the rows
// print from top to bottom. Counting and printing are separate code built on the same conditions,
// so a row or a condition changed in one must change in the other, or the reserved space no longer
// fits. historyRows and otherWork serve both sides, which keeps those parts in step.
constexpr int kAgingStep = 10;

// Counts the additional lines for numbers that fill their fields. Each pair is a value and the
// format it is printed in, which must be the format used when printing.
int extra(std::initializer_list<std::pair<double, double>> numbers) {
  int lines = 0;
  for (const auto& [value, format] : numbers) lines += report::numberExtraLines(value, format);
  return lines;
}

}  // namespace

int WipReport::recapLines() {
  const RecapFigures r = recapFigures(client_.totals, client_.previousBalance);
  const ClientTotals& t = client_.totals;
  records::ClientRecordView client = client_.view();
  // Three lines for the title with an empty line above and below, two for the rows of figures and
  // one for the aging; overlong numbers come on top.
  int lines = 3 + 2 + 1 +
              extra({{r.fees, 11.2},
                     {r.expenses, 11.2},
                     {r.advances, 11.2},
                     {r.totalWip, 11.2},
                     {r.previousBalance, 11.2},
                     {r.paymentsCredits, 11.2},
                     {r.balanceDue, 11.2},
                     {r.total, 11.2}});
  for (int period : agingPeriods(frame_.handover().agingLimits())) {
    lines += report::numberExtraLines(periodAmount(client_.balance.aging, period), 10.2);
  }
  if (otherWork()) {
    lines += 1 + extra({{t.fees.otherHours, 11.2},
                        {t.fees.otherAmount, 11.2},
                        {t.expenses.otherAmount, 11.2},
                        {t.advances.otherAmount, 11.2}});
  }
  // Truncation makes a budget between -1 and 1 count as none: 0.75 alone prints no line. Either
  // budget is enough to print both.
  if (std::trunc(client.hoursBudget()) != 0 || std::trunc(client.amountBudget()) != 0) {
    lines += 1 + extra({{client.hoursBudget(), 10.2}, {client.amountBudget(), 10.2}});
  }
  for (double amount : wvAmounts_) lines += amount > 0 ? 1 + extra({{amount, 13.2}}) : 0;
  const double billed = billedWork(client_.balance);
  const double paid = billedWorkPaid(client_.balance);
  if (t.fees.progress != 0 || billed != 0 || paid != 0) {
    lines += 1 + extra({{t.fees.progress, 10.2}, {billed, 10.2}, {paid, 10.2}});
  }
  if (options_.billingHistory) lines += billingHistoryLines();
  if (options_.printBillingCodes) lines += 3;
  return lines;
}

// The sections must have run before this, since their sums in client_.totals are the source of the
// figures. The order of the calls is the order on paper.
bool WipReport::printRecap() {
  const RecapFigures r = recapFigures(client_.totals, client_.previousBalance);
  // The recap stays on one page; the two empty lines after it only where they fit.
  if (!keep(recapLines()) || !room(3)) return false;
  sink_.endLine();
  sink_.writeText(26, "******** R E C A P ********");
  sink_.endLine();
  sink_.endLine();
  if (!recapRow({"FEES:", "EXPS:", "ADVS:", "TOT WIP:"},
                {r.fees, r.expenses, r.advances, r.totalWip}) ||
      !recapRow({"PREV BAL:", "PYMT/CR:", "BAL DUE:", "TOTAL:"},
                {r.previousBalance, r.paymentsCredits, r.balanceDue, r.total}) ||
      !printAging()) {
    return false;
  }
  const ClientTotals& t = client_.totals;
  if (otherWork()) {
    if (!room(1)) return false;
    sink_.writeText(1, "OTHER WIP:");
    sink_.writeText(12, "HOURS:");
    sink_.writeNumber(18, t.fees.otherHours, 11.2);
    sink_.writeText(30, "FEES:");
    sink_.writeNumber(35, t.fees.otherAmount, 11.2);
    sink_.writeText(47, "EXPS:");
    sink_.writeNumber(52, t.expenses.otherAmount, 11.2);
    sink_.writeText(64, "ADVS:");
    sink_.writeNumber(69, t.advances.otherAmount, 11.2);
    sink_.endLine();
  }
  records::ClientRecordView client = client_.view();
  if (std::trunc(client.hoursBudget()) != 0 || std::trunc(client.amountBudget()) != 0) {
    if (!room(1)) return false;
    sink_.writeText(1, "BUDGET HOURS:");
    sink_.writeNumber(15, client.hoursBudget(), 10.2);
    sink_.writeText(30, "BUDGET AMOUNT:");
    sink_.writeNumber(45, client.amountBudget(), 10.2);
    sink_.endLine();
  }
  if (!printWvAmounts()) return false;
  const double billed = billedWork(client_.balance);
  const double paid = billedWorkPaid(client_.balance);
  // The three amounts share one line at fixed columns, so one that is left out does not shift the
  // others.
  if (t.fees.progress != 0 || billed != 0 || paid != 0) {
    if (!room(1)) return false;
    if (t.fees.progress != 0) {
      sink_.writeText(1, "PROGRESS WIP:");
      sink_.writeNumber(14, t.fees.progress, 10.2);
    }
    if (billed != 0) {
      sink_.writeText(25, "BILLED WIP:");
      sink_.writeNumber(36, billed, 10.2);
    }
    // The paid amount can be below zero only when the billed work is: with -500 billed nothing is
    // taken off and -500 comes back, which is not shown as paid.
    if (paid > 0) {
      sink_.writeText(47, "BILLED WIP PAID:");
      sink_.writeNumber(64, paid, 10.2);
    }
    sink_.endLine();
  }
  if (options_.billingHistory && !printBillingHistory()) return false;
  if (options_.printBillingCodes && !printBillingCodes()) return false;
  return blankLines(2);
}

// Decides for both the count and the printing. Hours are tested as well as amounts, so fees
// outside the date range whose amounts cancel out still show their hours.
bool WipReport::otherWork() const {
  const ClientTotals& t = client_.totals;
  return t.fees.otherAmount != 0 || t.fees.otherHours != 0 || t.expenses.otherAmount != 0 ||
         t.advances.otherAmount != 0;
}

// Each number starts where the longest label before it may end, so a label has room for 9
// characters in the first place and 8 in the others. An 11-wide number at 10 ends at 20, ahead of
// the label at 22.
bool WipReport::recapRow(const std::array<const char*, 4>& labels,
                         const std::array<double, 4>& amounts) {
  constexpr std::array<int, 4> kLabelColumns = {1, 22, 42, 62};
  constexpr std::array<int, 4> kAmountColumns = {10, 30, 50, 70};
  if (!room(1)) return false;
  for (size_t i = 0; i < labels.size(); ++i) {
    sink_.writeText(kLabelColumns[i], labels[i]);
    sink_.writeNumber(kAmountColumns[i], amounts[i], 11.2);
  }
  sink_.endLine();
  return true;
}

bool WipReport::printAging() {
  const std::array<int, 6> limits = frame_.handover().agingLimits();
  const std::string label = agingLabel(limits);
  if (!room(1)) return false;
  sink_.writeText(1, label);
  // Leaves one empty column after the label: "0/31/61/91:" has 11 characters, so its four amounts
  // start at 13, 23, 33 and 43. The step equals the width of format 10.2, and a wider format would
  // make the amounts overlap.
  int column = static_cast<int>(label.size()) + 2;
  for (int period : agingPeriods(limits)) {
    sink_.writeNumber(column, periodAmount(client_.balance.aging, period), 10.2);
    column += kAgingStep;
  }
  sink_.endLine();
  return true;
}

// Builds the rows once for billingHistoryLines and printBillingHistory alike, each cell being a
// column and its value.
std::vector<WipReport::HistoryRow> WipReport::historyRows() const {
  const receivable::LedgerTotals& l = client_.balance.ledger;
  const receivable::StatementTotals& s = l.statements;
  const auto& w = l.workInProcess;
  std::vector<HistoryRow> rows;
  // The work of "P"-flagged statements comes off the billed fees here, as the recap shows it
  // separately as "BILLED WIP:".
  rows.push_back({"BILLABLE:",
                  {{10, s.billableHours},
                   {21, s.feesBilled + s.feeTaxBilled - billedWork(client_.balance)},
                   {32, s.expensesBilled + s.expenseTaxBilled},
                   {43, s.advancesBilled + s.advanceTaxBilled},
                   {54, s.finChgBilled},
                   {65, l.payments.total()}}});
  double written = 0;
  for (double v : w) written += v;
  using receivable::WorkCategory;
  auto work = [&](WorkCategory c) { return w[static_cast<size_t>(c)]; };
  // The write-off row appears only when the sum over the categories is not zero.
  if (written != 0) {
    rows.push_back({"WRT OFF:",
                    {{21, work(WorkCategory::kFees) + work(WorkCategory::kFeeTax)},
                     {32, work(WorkCategory::kExpenses) + work(WorkCategory::kExpenseTax)},
                     {43, work(WorkCategory::kAdvances) + work(WorkCategory::kAdvanceTax)},
                     {54, work(WorkCategory::kFinChg)}}});
  }
  // Must stay the last row: printBillingHistory puts the last statement date to the right of it,
  // where this row has no cells.
  rows.push_back({"NON-BILL:",
                  {{10, s.nonBillableHours},
                   {21, s.nonBillableFees},
                   {32, s.nonBillableExpenses},
                   {43, s.nonBillableAdvances}}});
  return rows;
}

int WipReport::billingHistoryLines() const {
  // The empty line and the column headings.
  int lines = 2;
  for (const HistoryRow& row : historyRows()) {
    lines += 1;
    for (const auto& [column, value] : row.cells) lines += report::numberExtraLines(value, 11.2);
  }
  return lines;
}

bool WipReport::printBillingHistory() {
  const std::vector<HistoryRow> rows = historyRows();
  if (!keep(billingHistoryLines())) return false;
  sink_.endLine();
  sink_.writeText(1, "TOT BILLED");
  sink_.writeText(16, "HOURS");
  sink_.writeText(28, "FEES");
  sink_.writeText(35, "EXPENSES");
  sink_.writeText(46, "ADVANCES");
  sink_.writeText(57, "FIN CHRG");
  sink_.writeText(68, "PAYMENTS");
  sink_.endLine();
  for (const HistoryRow& row : rows) {
    sink_.writeText(1, row.label);
    for (const auto& [column, value] : row.cells) sink_.writeNumber(column, value, 11.2);
    // Compares addresses, which works because the loop holds references into rows. The last number
    // of this row starts at 43 and is 11 wide, ending at 53, so the text at 55 is clear of it.
    if (&row == &rows.back()) {
      sink_.writeText(55, "LAST STMT DATE:");
      sink_.writeText(71, console::displayDate(client_.balance.ledger.latestStatementDate));
    }
    sink_.endLine();
  }
  return true;
}

bool WipReport::printBillingCodes() {
  records::ClientRecordView client = client_.view();
  std::string codes;
  auto add = [&](size_t offset, const char* after) {
    codes += client.billingCode(offset);
    codes += after;
  };
  add(records::kClientBillingCodePBOffset, "  ");
  add(records::kClientBillingCodeCSOffset, "  ");
  add(records::kClientBillingCodeAROffset, "  ");
  add(records::kClientBillingCodePDOffset, "  ");
  codes += client.billingCodeFC() + " ";
  add(records::kClientBillingCodePIOffset, "  ");
  // The codes are read by consecutive offsets, so the headings from FT to AF have to follow the
  // order in the client record. A one-character code and two blanks make the three columns of a
  // heading. PI lines up under its heading when the FC code is three characters long.
  for (size_t offset = records::kClientBillingCodeFTOffset;
       offset <= records::kClientBillingCodeAFOffset; ++offset) {
    add(offset, offset == records::kClientBillingCodeAFOffset ? "" : "  ");
  }
  if (client.billingCodeFF() != 'N' || client.billingCodeEF() != 'N' ||
      client.billingCodeAF() != 'N') {
    // The last code adds no blanks of its own, so this mark follows it after a single one.
    codes += " **";
  }
  if (!room(3)) return false;
  sink_.endLine();
  sink_.writeText(5, "PB CS AR PD FC  PI FT IF ET AM AT FD CM NB TI BT FF SF FP FR EF AF");
  sink_.endLine();
  sink_.writeText(5, codes);
  sink_.endLine();
  return true;
}

void WipReport::readWvLabels() {
  if (frame_.handover().wvInterface()) wvLabels_ = wvLabels();
}

// Amounts and labels are matched by position. Amounts of zero or less are skipped here just as in
// recapLines, and an amount without a label prints after a bare colon.
bool WipReport::printWvAmounts() {
  const std::vector<double>& amounts = wvAmounts_;
  for (size_t i = 0; i < amounts.size(); ++i) {
    if (amounts[i] <= 0) continue;
    const std::string label = i < wvLabels_.size() ? wvLabels_[i] : "";
    if (!room(1)) return false;
    sink_.writeText(1, label + ":");
    // The colon takes the place after the label and one column stays empty, hence the 3.
    sink_.writeNumber(static_cast<int>(label.size()) + 3, amounts[i], 13.2);
    sink_.endLine();
  }
  return true;
}

}  // namespace wipd
