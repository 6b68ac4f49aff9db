/*
 * Ages a work set's open statement amounts into the matrix and settles them against what the
 * payments have left. ageStatements fills the cells through agingPeriod, and paymentRemainders
 * sums the unapplied amounts by kind. settleCredits must run last, since a cell filled after it
 * would neither shed its credits nor be paid from the remainders.
 */
#include "core/receivable/aging.h"

#include <algorithm>
#include <vector>

#include "core/receivable/payment_run.h"
#include "core/records/day_number.h"

namespace receivable {

namespace {

// Groups of columns a remainder is spent on in turn; within a group, period by period from the
// oldest, each column of the group in its order.
using SpendPlan = std::vector<std::vector<int>>;

// Each plan ends in column 1, so the leftover of a regular payment is charged to fees whatever the
// order.
SpendPlan regularPlan(char order) {
  switch (order) {
    case '5':
      return {{2}, {3}, {4}, {1}};
    case '4':
      return {{3, 4}, {2}, {1}};
    case '3':
      return {{4, 3}, {2}, {1}};
    case '2':
      return {{4, 3, 2}, {1}};
    default:
      return {{4, 3, 2, 1}};
  }
}

// Spends remainder on the plan's cells; returns the last column of the plan.
int spend(AgingMatrix& aging, const SpendPlan& plan, double& remainder) {
  // A group is spent from period 6 down to 1 before the next group starts. Under order 3, a
  // remainder of 60 against 50 in period 3 column 4 and 30 in period 1 column 3 clears the first
  // and leaves 20 in the second.
  for (const std::vector<int>& group : plan) {
    for (int period = AgingMatrix::kPeriods; period >= 1; --period) {
      for (int column : group) {
        double& cell = aging.at(period, column);
        if (remainder <= 0 || cell <= 0) continue;
        const double part = std::min(cell, remainder);
        cell -= part;
        remainder -= part;
      }
    }
  }
  return plan.back().back();
}

void moveCredits(const std::array<int, 6>& limits, AgingMatrix& aging) {
  // Going upward lets one credit roll through several periods of its column: -50 in period 1 over
  // 30 in period 2 becomes -20 and moves on to period 3. It goes no further than a period whose
  // limit is 0.
  for (int period = 1; period <= 5; ++period) {
    if (limits[period] == 0) continue;
    for (int column = 1; column <= AgingMatrix::kColumns; ++column) {
      double& cell = aging.at(period, column);
      if (cell < 0) {
        aging.at(period + 1, column) += cell;
        cell = 0;
      }
    }
  }
  // A credit still left drops to period 1 of its column, so no older cell is negative when the
  // spending starts.
  for (int period = AgingMatrix::kPeriods; period >= 2; --period) {
    for (int column = 1; column <= AgingMatrix::kColumns; ++column) {
      double& cell = aging.at(period, column);
      if (cell < 0) {
        aging.at(1, column) += cell;
        cell = 0;
      }
    }
  }
}

}  // namespace

int agingPeriod(const std::array<int, 6>& limits, long ageDays) {
  int period = 1;
  int k = 1;
  // Zero limits are stepped over without becoming the period. With limits 30, 0, 90, 0, 0 an age
  // of 45 passes the unused period 2 and gives 3; an age of 100 also ends the loop at 3 and is
  // raised to 4 below.
  while (limits[k] < ageDays && k < 5) {
    ++k;
    if (limits[k] > 0) period = k;
  }
  if (limits[period] > 0 && limits[period] < ageDays) ++period;
  return period;
}

void ageStatements(const ReceivableRequest& request, const WorkSet& work, AgingMatrix& aging) {
  const long today = records::dayNumber(request.agingDate);
  for (const WorkItem& st : work.items) {
    if (!st.statement) continue;
    const long age = today - records::dayNumber(sortingForm(st.date));
    const int period = agingPeriod(request.agingLimits, age);
    aging.at(period, 1) += st.open[kFees] + st.taxOpen[kFees];
    aging.at(period, 2) += st.open[kExpenses] + st.taxOpen[kExpenses];
    aging.at(period, 3) += st.open[kAdvances] + st.taxOpen[kAdvances];
    aging.at(period, 4) += st.open[kFinChg];
  }
}

PaymentKinds paymentRemainders(const WorkSet& work) {
  PaymentKinds remainders;
  for (const WorkItem& pay : work.items) {
    if (!pay.statement)
      kindAmount(remainders, paymentKindOf(pay.type, pay.costKind)) += pay.unapplied;
  }
  return remainders;
}

void settleCredits(const ReceivableRequest& request, AgingMatrix& aging, PaymentKinds& remainders) {
  moveCredits(request.agingLimits, aging);
  const char order = effectiveOrder(request.applicationOrder);
  const SpendPlan feePlan = {{4}, {1}};
  const SpendPlan expensePlan = order == '5' ? SpendPlan{{2}, {4}} : SpendPlan{{4}, {2}};
  const SpendPlan advancePlan =
      order == '4' || order == '5' ? SpendPlan{{3}, {4}} : SpendPlan{{4}, {3}};
  // Every remainder is spent before any leftover is charged: a negative leftover charged early
  // would raise a cell that a later remainder could then spend.
  const int feeColumn = spend(aging, feePlan, remainders.fee);
  const int expenseColumn = spend(aging, expensePlan, remainders.expense);
  const int advanceColumn = spend(aging, advancePlan, remainders.advance);
  const int regularColumn = spend(aging, regularPlan(order), remainders.regular);
  aging.at(1, feeColumn) -= remainders.fee;
  aging.at(1, expenseColumn) -= remainders.expense;
  aging.at(1, advanceColumn) -= remainders.advance;
  // The leftover stays in remainders either way, so the caller still sees it when it is not
  // charged.
  if (request.chargeLeftoverCredit) aging.at(1, regularColumn) -= remainders.regular;
}

}  // namespace receivable
