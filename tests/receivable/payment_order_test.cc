#include <gtest/gtest.h>

#include "core/receivable/payment_run.h"
#include "tests/support/ledger_fixture.h"

namespace receivable {
namespace {

using PaymentOrder = LedgerFixture;

// Two statements, each with fees, expenses, advances and a finance charge; one regular payment
// that pays part of them, applied in each application order.
TEST_F(PaymentOrder, RegularPaymentCategoriesByApplicationOrder) {
  struct Case {
    char order;
    double payment;
    double finChg, advances, expenses, fees;
  } cases[] = {
      {'1', 3000, 100, 1000, 1000, 900},  // the older statement in full order, then the newer
      {'2', 3000, 200, 1800, 1000, 0},    // fees wait for the second pass
      {'3', 3000, 200, 2000, 800, 0},     // expenses wait for the second pass
      {'3', 1050, 100, 950, 0, 0},        // finance charge before advances
      {'4', 1050, 50, 1000, 0, 0},        // advances before the finance charge
      {'5', 1050, 0, 1050, 0, 0},         // advances alone on the first pass
      {'5', 3000, 0, 2000, 1000, 0},      // expenses on the second pass
      {'5', 4400, 200, 2000, 2000, 200},  // finance charge on the third, fees on the fourth
      {'7', 3000, 100, 1000, 1000, 900},  // an order outside "1" to "5" is applied as "1"
      {' ', 3000, 100, 1000, 1000, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("order '") + c.order + "' payment " + std::to_string(c.payment));
    ledger_.clear();
    request_.applicationOrder = c.order;
    add(Stmt{.date = "061426",
             .number = 1,
             .fees = 1000,
             .expenses = 1000,
             .advances = 1000,
             .finChg = 100});
    add(Stmt{.date = "122126",
             .number = 2,
             .fees = 1000,
             .expenses = 1000,
             .advances = 1000,
             .finChg = 100});
    add(Pay{.date = "122826", .amount = c.payment});
    ReceivableResult r = compute();
    EXPECT_DOUBLE_EQ(r.applied.amounts.finChg, c.finChg);
    EXPECT_DOUBLE_EQ(r.applied.amounts.advances, c.advances);
    EXPECT_DOUBLE_EQ(r.applied.amounts.expenses, c.expenses);
    EXPECT_DOUBLE_EQ(r.applied.amounts.fees, c.fees);
    EXPECT_DOUBLE_EQ(r.aging.balDue(), 6200 - c.payment);
    EXPECT_DOUBLE_EQ(r.remainders.total(), 0);
  }
}

TEST_F(PaymentOrder, CostAndFeePaymentsKeepToTheirCategories) {
  struct Case {
    char type, kind, order;
    double finChg, advances, expenses, fees;
  } cases[] = {
      {'F', ' ', '5', 100, 0, 0, 50}, {'C', 'E', '1', 100, 0, 50, 0}, {'C', 'E', '5', 0, 0, 150, 0},
      {'C', 'A', '3', 100, 50, 0, 0}, {'C', 'A', '4', 0, 150, 0, 0},  {'C', 'A', '5', 0, 150, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type + c.kind + " order " + c.order);
    ledger_.clear();
    request_.applicationOrder = c.order;
    add(Stmt{.date = "122126",
             .number = 1,
             .fees = 1000,
             .expenses = 1000,
             .advances = 1000,
             .finChg = 100});
    add(Pay{.date = "122826", .type = c.type, .kind = c.kind, .amount = 150});
    ReceivableResult r = compute();
    EXPECT_DOUBLE_EQ(r.applied.amounts.finChg, c.finChg);
    EXPECT_DOUBLE_EQ(r.applied.amounts.advances, c.advances);
    EXPECT_DOUBLE_EQ(r.applied.amounts.expenses, c.expenses);
    EXPECT_DOUBLE_EQ(r.applied.amounts.fees, c.fees);
  }
}

TEST_F(PaymentOrder, RemaindersAreSpentOnTheOldestCellsInTheOrdersColumns) {
  // A settled payment's remainder is not applied to statements but spent on the matrix.
  struct Case {
    char order;
    std::array<double, 4> oldPeriod;  // period 6 after spending
  } cases[] = {
      {'1', {0, 0, 0, 0}},      // period by period: columns 4, 3, 2, 1
      {'2', {100, 0, 0, 0}},    // period by period columns 4, 3, 2; then column 1
      {'3', {100, 100, 0, 0}},  // period by period columns 4, 3; then 2; then 1
      {'4', {100, 100, 0, 0}},  // period by period columns 3, 4; then 2; then 1
      {'5', {100, 0, 0, 100}},  // column 2, then 3, then 4, then 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("order ") + c.order);
    ledger_.clear();
    request_.applicationOrder = c.order;
    add(Stmt{.date = "061426",
             .number = 1,
             .fees = 100,
             .expenses = 100,
             .advances = 100,
             .finChg = 100});
    add(Stmt{.date = "122126",
             .number = 2,
             .fees = 100,
             .expenses = 100,
             .advances = 100,
             .finChg = 100});
    add(Pay{.date = "122826", .amount = 400, .status = 'S'});
    ReceivableResult r = compute();
    for (int col = 1; col <= 4; ++col) {
      SCOPED_TRACE("column " + std::to_string(col));
      EXPECT_DOUBLE_EQ(r.aging.at(6, col), c.oldPeriod[col - 1]);
    }
    EXPECT_DOUBLE_EQ(r.aging.balDue(), 400);
  }
}

TEST_F(PaymentOrder, LeftoverRegularCreditIsChargedUnlessSwitchedOff) {
  add(Pay{.date = "122826", .amount = 250});
  EXPECT_DOUBLE_EQ(compute().aging.at(1, 1), -250);
  request_.chargeLeftoverCredit = false;
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), 0);
  EXPECT_DOUBLE_EQ(r.remainders.regular, 250);
}

TEST_F(PaymentOrder, LeftoversAreChargedOnlyAfterEveryRemainderIsSpent) {
  // A reversed expense payment leaves a negative remainder; charged at once it would give the
  // regular payment an expense cell to spend on.
  add(Pay{.date = "122826", .type = 'C', .kind = 'E', .amount = -500});
  add(Pay{.date = "122826", .amount = 300});
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(r.aging.at(1, 2), 500);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), -300);
  EXPECT_DOUBLE_EQ(r.remainders.expense, -500);
  EXPECT_DOUBLE_EQ(r.remainders.regular, 300);
}

TEST(PaymentPasses, NumberOfPassesByTypeAndOrder) {
  EXPECT_EQ(paymentPasses('R', ' ', '1').size(), 1u);
  EXPECT_EQ(paymentPasses('R', ' ', '2').size(), 2u);
  EXPECT_EQ(paymentPasses('R', ' ', '3').size(), 3u);
  EXPECT_EQ(paymentPasses('R', ' ', '4').size(), 3u);
  EXPECT_EQ(paymentPasses('R', ' ', '5').size(), 4u);
  EXPECT_EQ(paymentPasses('R', ' ', '9').size(), 1u);
  EXPECT_EQ(paymentPasses('F', ' ', '5').size(), 1u);
  EXPECT_EQ(paymentPasses('C', 'E', '5').size(), 1u);
}

}  // namespace
}  // namespace receivable
