/*
 * Works out the recap's amounts and aging periods without printing or changing anything.
 * recapFigures combines the section totals with the previous balance, which the caller gets from
 * previousBalance. agingLabel takes its periods from agingPeriods, so label entries and amounts
 * stay paired.
 */
#include "apps/wipd/recap_figures.h"

#include <algorithm>
#include <cmath>

namespace wipd {
namespace {

// Halves go up, below zero too: -2.5 becomes -2.
double cent(double value) {
  return std::floor(value + 0.5);
}

}  // namespace

double previousBalance(const receivable::ReceivableResult& balance) {
  const receivable::OpenAmounts& open = balance.ledger.open;
  const double owed = open.fees + open.expenses + open.advances + open.finChg + open.feeTax +
                      open.expenseTax + open.advanceTax;
  return cent(owed - balance.ledger.unappliedPayments.total());
}

RecapFigures recapFigures(const ClientTotals& totals, double previous) {
  RecapFigures r;
  r.fees = cent(totals.fees.billableAmount);
  r.expenses = cent(totals.expenses.billable);
  r.advances = cent(totals.advances.billable);
  // Sums use the rounded parts, so the printed figures add up. With work of 53000, a previous
  // balance of 10000, credits of -1500 and payments of 4000, the balance due is 4500 and the total
  // 57500.
  r.totalWip = cent(r.fees + r.expenses + r.advances);
  r.previousBalance = cent(previous);
  r.paymentsCredits = cent(totals.fees.credits + totals.expenses.credits + totals.advances.credits -
                           totals.payments);
  r.balanceDue = cent(r.previousBalance + r.paymentsCredits);
  r.total = cent(r.balanceDue + r.totalWip);
  return r;
}

std::string agingLabel(const std::array<int, 6>& limits) {
  // One entry per amount: the first day of each period, one past the last positive limit
  // before it (a first limit of 0 leaves period 1 to today's balances, and period 2 starts at 1).
  std::string label = "0";
  int start = 0;
  for (int period : agingPeriods(limits)) {
    if (period == 1) continue;
    // Limits 30, 0 and 90 give periods 1, 3 and 4 and the label "0/31/91:".
    for (int k = 1; k < period; ++k) start = std::max(start, limits[static_cast<size_t>(k)]);
    label += "/" + std::to_string(start + 1);
  }
  return label + ":";
}

// Entry 0 of limits is not used. Without a positive limit only period 1 is left.
std::vector<int> agingPeriods(const std::array<int, 6>& limits) {
  std::vector<int> periods{1};
  int last = 0;
  for (int k = 1; k <= 5; ++k) {
    if (limits[k] <= 0) continue;
    last = k;
    if (k >= 2) periods.push_back(k);
  }
  if (last >= 1) periods.push_back(last + 1);
  return periods;
}

double periodAmount(const receivable::AgingMatrix& aging, int period) {
  double sum = 0;
  for (int c = 1; c <= receivable::AgingMatrix::kColumns; ++c) sum += aging.at(period, c);
  return sum;
}

double billedWork(const receivable::ReceivableResult& balance) {
  return balance.ledger.pFlaggedFees + balance.ledger.pFlaggedFeeTax;
}

double billedWorkPaid(const receivable::ReceivableResult& balance) {
  const double billed = billedWork(balance);
  const double open = balance.ledger.open.fees + balance.ledger.open.feeTax;
  // With 8000 billed, 3000 open leaves 5000 paid and 12000 open leaves 0.
  return billed - std::max(0.0, std::min(billed, open));
}

}  // namespace wipd
