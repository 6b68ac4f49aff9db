/*
 * Works out the receivable balance of one client on small ledgers whose outcome can be reckoned by
 * hand. A test adds statements, payments and costs to the fixture, adjusts request_ where needed
 * and calls compute; it then checks the aging matrix, applied amounts, remainders or ledger
 * totals, and often the work copies as bytes. Copies of the ledger records that take part sit in
 * the work file from record 2 on, so workRecord(2) is the first of them. Loops over cases clear
 * the fixture's records each time, because added records build up.
 */
#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "tests/support/ledger_fixture.h"

namespace receivable {
namespace {

// Dates by their age in days at the aging date 12/31/26.
constexpr const char* kAge10 = "122126";
// 30 and 31, 60 and 61, 150 and 151 lie on either side of a limit, so a comparison off by one day
// shows.
constexpr const char* kAge30 = "120126";
constexpr const char* kAge31 = "113026";
constexpr const char* kAge45 = "111626";
constexpr const char* kAge60 = "110126";
constexpr const char* kAge61 = "103126";
constexpr const char* kAge150 = "080326";
constexpr const char* kAge151 = "080226";
constexpr const char* kAge100 = "092226";
constexpr const char* kAge200 = "061426";

// Offsets of the work copies' fields, as the ledger lays them out.
constexpr size_t kFeesOpenAt = 57;
constexpr size_t kFeeTaxOpenAt = 173;
// The same position holds open expenses in a statement; the record's kind decides which it is.
constexpr size_t kUnappliedAt = 97;
constexpr size_t kLastPaymentDateAt = 19;
constexpr size_t kLastPaymentAmountAt = 25;

// Checks all 24 cells, so an amount that strays into a wrong period or column fails too. Periods
// and columns count from 1, while the array counts from 0.
void expectOnlyCells(const AgingMatrix& m, int period, std::array<double, 4> columns) {
  for (int p = 1; p <= 6; ++p) {
    for (int c = 1; c <= 4; ++c) {
      SCOPED_TRACE("period " + std::to_string(p) + " column " + std::to_string(c));
      EXPECT_DOUBLE_EQ(m.at(p, c), p == period ? columns[c - 1] : 0.0);
    }
  }
}

using Balance = LedgerFixture;

TEST_F(Balance, NoHistoryAndNoPaymentsGivesZeros) {
  ReceivableResult r = compute();
  expectOnlyCells(r.aging, 1, {0, 0, 0, 0});
  EXPECT_EQ(r.remainders.total(), 0);
  EXPECT_EQ(r.aging.balDue(), 0);
  // The work file still gets its count, 0, so copies of an earlier run cannot pass for current
  // ones.
  EXPECT_EQ(contents("qkledg01.dta").substr(0, 8), "       0");
}

// A period takes ages up to and including the next limit: with 0, 30, 60, 90, 120, 150, an age of
// 30 is period 1, 31 is period 2, 150 is period 5 and 151 is period 6. A 0 after the first place
// ends the list, so with 0, 30, 60, 0, 0, 0 an age of 61 or 200 is period 3, and with zeros
// throughout even 200 days stays in period 1.
TEST_F(Balance, StatementsAgeIntoThePeriodOfTheirLimits) {
  struct Case {
    std::array<int, 6> limits;
    const char* date;
    int period;
  } cases[] = {
      {{0, 30, 60, 90, 120, 150}, kAge10, 1},  {{0, 30, 60, 90, 120, 150}, kAge30, 1},
      {{0, 30, 60, 90, 120, 150}, kAge31, 2},  {{0, 30, 60, 90, 120, 150}, kAge45, 2},
      {{0, 30, 60, 90, 120, 150}, kAge200, 6}, {{0, 30, 60, 0, 0, 0}, kAge200, 3},
      {{0, 30, 60, 0, 0, 0}, kAge45, 2},       {{0, 0, 0, 0, 0, 0}, kAge200, 1},
      {{0, 30, 60, 0, 0, 0}, kAge60, 2},       {{0, 30, 60, 0, 0, 0}, kAge61, 3},
      {{0, 30, 60, 90, 120, 150}, kAge150, 5}, {{0, 30, 60, 90, 120, 150}, kAge151, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("date ") + c.date + " limit 3 " + std::to_string(c.limits[3]));
    ledger_.clear();
    request_.agingLimits = c.limits;
    add(Stmt{.date = c.date,
             .number = 1,
             .fees = 1000,
             .expenses = 200,
             .advances = 300,
             .finChg = 40,
             .feeTax = 60,
             .expenseTax = 10,
             .advanceTax = 20});
    ReceivableResult r = compute();
    // Each tax is added to its own category: 1000 + 60, 200 + 10, 300 + 20. Costs are expenses
    // plus advances, 530, and the balance due is 1060 + 530 + 40 = 1630.
    expectOnlyCells(r.aging, c.period, {1060, 210, 320, 40});
    EXPECT_DOUBLE_EQ(r.aging.fees(), 1060);
    EXPECT_DOUBLE_EQ(r.aging.costs(), 530);
    EXPECT_DOUBLE_EQ(r.aging.finChg(), 40);
    EXPECT_DOUBLE_EQ(r.aging.balDue(), 1630);
  }
}

// The payment of 1500 clears statement 12 with 1000; the other 500 starts again at the oldest
// statement, number 10, and so does not reach number 11.
TEST_F(Balance, TargetedPaymentGoesToItsStatementFirstThenOldestFirst) {
  add(Stmt{.date = kAge200, .number = 10, .fees = 1000});
  add(Stmt{.date = kAge100, .number = 11, .fees = 1000});
  add(Stmt{.date = kAge10, .number = 12, .fees = 1000});
  add(Pay{.date = "122026", .amount = 1500, .statement = 12});
  ReceivableResult r = compute();

  EXPECT_EQ(contents("qkledg01.dta").substr(0, 8), "       4");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kFeesOpenAt), 500);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kFeesOpenAt), 1000);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(4), kFeesOpenAt), 0);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(5), kUnappliedAt), 0);
  // Each statement paid carries the payment's date and what it received.
  EXPECT_EQ(workRecord(4).substr(kLastPaymentDateAt, 6), "122026");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(4), kLastPaymentAmountAt), 1000);
  EXPECT_EQ(workRecord(2).substr(kLastPaymentDateAt, 6), "122026");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kLastPaymentAmountAt), 500);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kLastPaymentAmountAt), 0);

  EXPECT_DOUBLE_EQ(r.applied.amounts.fees, 1500);
  EXPECT_DOUBLE_EQ(r.aging.at(6, 1), 500);
  EXPECT_DOUBLE_EQ(r.aging.at(4, 1), 1000);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), 0);
}

// The totals would be the same in plain ledger order, with 500 left over either way, so the test
// looks at the dates and amounts stamped on the statements. In ledger order the first payment
// would have put 500 into statement 2; here it finds only statement 1 open and keeps 500.
TEST_F(Balance, TargetedPaymentsGoBeforeUntargetedOnesWhateverTheirPlace) {
  add(Stmt{.date = kAge200, .number = 1, .fees = 1000});
  add(Stmt{.date = kAge10, .number = 2, .fees = 1000});
  add(Pay{.date = "120126", .amount = 1500});
  add(Pay{.date = "120226", .amount = 1000, .statement = 2});
  ReceivableResult r = compute();
  // The untargeted payment comes first in the ledger but finds statement 2 already paid.
  EXPECT_EQ(workRecord(3).substr(kLastPaymentDateAt, 6), "120226");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kLastPaymentAmountAt), 1000);
  EXPECT_EQ(workRecord(2).substr(kLastPaymentDateAt, 6), "120126");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kLastPaymentAmountAt), 1000);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(4), kUnappliedAt), 500);
  EXPECT_DOUBLE_EQ(r.remainders.regular, 500);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), -500);
}

// A payment with the date already on the statement is added to the stored amount, 100 + 150 = 250;
// one with another date, even an earlier one, starts the amount afresh.
TEST_F(Balance, StatementKeepsTheLastPaymentDateAndWhatWasPaidThatDay) {
  add(Stmt{.date = kAge100, .number = 1, .fees = 1000, .flag = 'P'});
  add(Stmt{.date = kAge10, .number = 2, .fees = 1000});
  add(Pay{.date = "121526", .amount = 100, .statement = 1});
  add(Pay{.date = "121526", .amount = 150, .statement = 1});
  add(Pay{.date = "122026", .amount = 200, .statement = 2});
  add(Pay{.date = "122026", .amount = 300, .statement = 2});
  add(Pay{.date = "121026", .amount = 50, .statement = 2});
  ReceivableResult r = compute();
  EXPECT_EQ(workRecord(2).substr(kLastPaymentDateAt, 6), "121526");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kLastPaymentAmountAt), 250);
  // Payments are applied in ledger order: the earlier-dated one last, and it replaces the sum.
  EXPECT_EQ(workRecord(3).substr(kLastPaymentDateAt, 6), "121026");
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kLastPaymentAmountAt), 50);
  // Only statement 1 carries flag "P", so just its 250 of the 800 applied counts here.
  EXPECT_DOUBLE_EQ(r.applied.pFlaggedFees, 250);
  EXPECT_DOUBLE_EQ(r.applied.amounts.fees, 800);
}

TEST_F(Balance, PartialPaymentSplitsTaxAtTheClientsRate) {
  request_.feeTaxCode = '2';  // 0.06
  add(Stmt{.date = kAge10, .number = 1, .fees = 20000, .feeTax = 1200});
  add(Pay{.date = "122126", .amount = 10000});
  ReceivableResult r = compute();
  // The payment includes tax, so the tax share is 10000 * 0.06 / 1.06 = 566.04, rounded to 566,
  // and the other 9434 goes to fees. Taking 6 percent of the whole payment would give 600.
  EXPECT_DOUBLE_EQ(r.applied.amounts.feeTax, 566);
  EXPECT_DOUBLE_EQ(r.applied.amounts.fees, 9434);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kFeesOpenAt), 20000 - 9434);
  EXPECT_DOUBLE_EQ(singleAt(workRecord(2), kFeeTaxOpenAt), 1200 - 566);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), 11200);
  EXPECT_DOUBLE_EQ(r.remainders.total(), 0);
}

// The applied parts must add up to the payment exactly. With 500.5, rounding the fees to whole
// cents would lose or invent half a cent; with a rate of -1 the divisor 1 + rate is zero, and the
// whole payment is expected to go to fees with the open tax unchanged.
TEST_F(Balance, PartPaymentNeverAppliesMoreThanItselfNorRaisesTheOpenTax) {
  struct Case {
    const char* what;
    char taxCode;
    double payment, fees, feeTax, finChg;
    double appliedFees, appliedFeeTax, appliedFinChg;
  } cases[] = {
      {"a fraction of a cent at rate 0", '0', 500.5, 1000, 10, 0, 500.5, 0, 0},
      {"a finance charge, which carries no tax", '0', 500.5, 0, 0, 1000, 0, 0, 500.5},
      {"a rate of -1", '3', 500, 1000, 600, 0, 500, 0, 0},
  };
  // The tax code's digit is the index into the rates, so only the case with code '3' meets this
  // one.
  request_.salesTaxRates[3] = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ledger_.clear();
    request_.feeTaxCode = c.taxCode;
    add(Stmt{.date = kAge10, .number = 1, .fees = c.fees, .finChg = c.finChg, .feeTax = c.feeTax});
    add(Pay{.date = "122126", .type = 'F', .amount = c.payment});
    ReceivableResult r = compute();
    EXPECT_DOUBLE_EQ(r.applied.amounts.fees, c.appliedFees);
    EXPECT_DOUBLE_EQ(r.applied.amounts.feeTax, c.appliedFeeTax);
    EXPECT_DOUBLE_EQ(r.applied.amounts.finChg, c.appliedFinChg);
    EXPECT_DOUBLE_EQ(singleAt(workRecord(2), kFeeTaxOpenAt), c.feeTax);
    EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kUnappliedAt), 0);
    EXPECT_DOUBLE_EQ(r.aging.balDue(), c.fees + c.feeTax + c.finChg - c.payment);
  }
}

// A fee payment takes the finance charge, 300, and the fees, 5000, but not the expenses; of 6000
// that leaves 700. The credit stands beside the untouched 800 of expenses, so the balance due is
// 100.
TEST_F(Balance, FeePaymentBeyondFeesAndFinanceChargesLeavesACreditInPeriodOne) {
  add(Stmt{.date = kAge100, .number = 1, .fees = 5000, .expenses = 800, .finChg = 300});
  add(Pay{.date = "122126", .type = 'F', .amount = 6000});
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(r.applied.amounts.finChg, 300);
  EXPECT_DOUBLE_EQ(r.applied.amounts.fees, 5000);
  EXPECT_DOUBLE_EQ(r.applied.amounts.expenses, 0);
  EXPECT_DOUBLE_EQ(r.remainders.fee, 700);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), -700);
  EXPECT_DOUBLE_EQ(r.aging.at(4, 2), 800);
  EXPECT_DOUBLE_EQ(r.aging.balDue(), 100);
}

// The credit of 1500 first clears statement 2, the nearest older one that takes part, and its last
// 500 goes to statement 1.
TEST_F(Balance, CreditOffsetsOlderStatementsNewestFirstThenNewerOnes) {
  add(Stmt{.date = kAge200, .number = 1, .fees = 1000});
  add(Stmt{.date = kAge100, .number = 2, .fees = 1000});
  add(Stmt{.date = kAge45, .number = 3, .fees = 1000, .status = 'P'});
  add(Stmt{.date = kAge10, .number = 4, .fees = -1500});
  compute();
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kFeesOpenAt), 500);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kFeesOpenAt), 0);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(4), kFeesOpenAt), 1000);  // status "P" takes no part
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(5), kFeesOpenAt), 0);

  ledger_.clear();
  // Now the credit is the oldest record, so it can only go forward. Fees meet fees and tax meets
  // tax: 200 and 20 go to statement 2, leaving 30 of its tax, and the last 100 of fees go to
  // statement 3. Open fees with tax are then 30 + 100.
  add(Stmt{.date = kAge200, .number = 1, .fees = -300, .feeTax = -20});
  add(Stmt{.date = kAge100, .number = 2, .fees = 200, .feeTax = 50});
  add(Stmt{.date = kAge10, .number = 3, .fees = 200});
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kFeesOpenAt), 0);
  EXPECT_DOUBLE_EQ(singleAt(workRecord(2), kFeeTaxOpenAt), 0);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kFeesOpenAt), 0);
  EXPECT_DOUBLE_EQ(singleAt(workRecord(3), kFeeTaxOpenAt), 30);
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(4), kFeesOpenAt), 100);
  EXPECT_DOUBLE_EQ(r.aging.fees(), 130);
}

TEST_F(Balance, CreditsLeftInTheMatrixMoveToOlderPeriodsThenToPeriodOne) {
  // Different categories cannot offset one another between statements.
  add(Stmt{.date = kAge200, .number = 1, .fees = 400});
  // The credit of 250 finds no open expenses in its own period or an older one, so it ends in
  // period 1, still in the expense column, without lowering the fees.
  add(Stmt{.date = kAge45, .number = 2, .fees = 100, .expenses = -250});
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(r.aging.at(6, 1), 400);
  EXPECT_DOUBLE_EQ(r.aging.at(2, 1), 100);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 2), -250);
  EXPECT_DOUBLE_EQ(r.aging.at(2, 2), 0);
  EXPECT_DOUBLE_EQ(r.aging.balDue(), 250);
}

TEST_F(Balance, WithoutOffsetAndAgingOnlyTheLeftoverCreditReachesTheMatrix) {
  // Had the credit of 300 been offset first, statement 1 would have had 700 open and the payment
  // 800 left instead of 500. The matrix holds just that leftover, without the -300 of statement 2.
  request_.offsetCreditsAndAge = false;
  add(Stmt{.date = kAge200, .number = 1, .fees = 1000});
  add(Stmt{.date = kAge10, .number = 2, .fees = -300});
  add(Pay{.date = "122026", .amount = 1500});
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(2), kFeesOpenAt), 0);  // paid in full, no credit taken
  EXPECT_DOUBLE_EQ(doubleAt(workRecord(3), kFeesOpenAt), -300);
  EXPECT_DOUBLE_EQ(r.remainders.regular, 500);
  expectOnlyCells(r.aging, 1, {-500, 0, 0, 0});
}

TEST_F(Balance, DeletedRecordsAndWorkInProcessTotalsNeverReachTheMatrix) {
  add(Stmt{.date = kAge45, .number = 1, .fees = 1000, .status = 'D', .feesBilled = 1000});
  add(Wip{.date = kAge10, .code = "F ", .amount = 700});
  add(Wip{.date = kAge10, .code = "FC", .amount = 30});
  add(Pay{.date = kAge10, .amount = 400, .status = 'D'});
  ReceivableResult r = compute();
  expectOnlyCells(r.aging, 1, {0, 0, 0, 0});
  EXPECT_EQ(r.remainders.total(), 0);
  // Neither deleted records nor work in process are copied to the work file, hence the count of 0;
  // work in process is only summed by category.
  EXPECT_EQ(contents("qkledg01.dta").substr(0, 8), "       0");
  EXPECT_DOUBLE_EQ(r.ledger.workInProcess[static_cast<int>(WorkCategory::kFees)], 700);
  EXPECT_DOUBLE_EQ(r.ledger.workInProcess[static_cast<int>(WorkCategory::kFinChg)], 30);
  EXPECT_DOUBLE_EQ(r.ledger.statements.feesBilled, 0);
  EXPECT_DOUBLE_EQ(r.ledger.payments.total(), 0);
}

TEST_F(Balance, LedgerWalkTotals) {
  add(Stmt{.date = "063026",
           .number = 1,
           .fees = 500,
           .flag = 'P',
           .feesBilled = 900,
           .feeTaxBilled = 54});
  add(Stmt{.date = "013127", .number = 2, .feesBilled = 100});  // after the aging date: period 1
  add(Pay{.date = "071526", .type = 'C', .kind = 'E', .amount = 250, .unapplied = 0, .other = 7});
  add(Pay{
      .date = "081526", .type = 'F', .amount = 300, .unapplied = 120, .status = 'X', .other = -5});
  add(Pay{.date = "051526", .amount = 80, .unapplied = 0});
  ReceivableResult r = compute();
  const LedgerTotals& t = r.ledger;
  EXPECT_DOUBLE_EQ(t.statements.feesBilled, 1000);
  EXPECT_DOUBLE_EQ(t.statements.feeTaxBilled, 54);
  EXPECT_DOUBLE_EQ(t.pFlaggedFees, 900);
  EXPECT_DOUBLE_EQ(t.pFlaggedFeeTax, 54);
  EXPECT_DOUBLE_EQ(t.open.fees, 500);
  EXPECT_DOUBLE_EQ(t.payments.expense, 250);
  EXPECT_DOUBLE_EQ(t.payments.fee, 300);
  EXPECT_DOUBLE_EQ(t.payments.regular, 80);
  EXPECT_DOUBLE_EQ(t.unappliedPayments.fee, 120);
  EXPECT_DOUBLE_EQ(t.positivePaymentOther, 7);
  // The latest payment goes by date, not by place in the chain: the one of 05/15 comes last in the
  // ledger.
  EXPECT_EQ(t.latestPaymentDate, "081526");
  EXPECT_DOUBLE_EQ(t.latestPaymentAmount, 300);
  // A text comparison of month-first dates would pick 063026; the year has to count first.
  EXPECT_EQ(t.latestStatementDate, "013127");
  // A settled payment (status other than "P") is not applied to statements; what it has left
  // is a remainder, spent on the oldest open fees.
  EXPECT_DOUBLE_EQ(r.applied.amounts.fees, 0);
  EXPECT_DOUBLE_EQ(r.remainders.fee, 0);
  // Statement 1 is 184 days old, and 500 - 120 leaves 380.
  EXPECT_DOUBLE_EQ(r.aging.at(6, 1), 380);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), 0);
}

TEST_F(Balance, StatementCutoffLeavesOutLaterRecords) {
  // Cut-offs are written year first, unlike the record dates, and the cut-off day itself still
  // counts.
  request_.statementCutoff = "261130";
  add(Stmt{.date = "113026", .number = 1, .fees = 100});
  add(Stmt{.date = "120126", .number = 2, .fees = 200});
  ReceivableResult r = compute();
  EXPECT_DOUBLE_EQ(r.aging.fees(), 100);
  EXPECT_EQ(r.ledger.latestStatementDate, "113026");
}

TEST_F(Balance, UnbilledPaymentsFromTheCostChain) {
  // The type picks the kind of payment: '1' regular, '2' fee, '3' expense or advance by its kind,
  // 'E' or 'A'. Types '0' and '5', status "D" or "H" and a zero amount yield no payment.
  struct Case {
    Cost cost;
    PaymentKinds expected;
  } cases[] = {
      {{.date = "120126", .type = '1', .amount = 500, .status = 'P'}, {.regular = 500}},
      {{.date = "120126", .type = '2', .amount = 500, .status = 'U'}, {.fee = 500}},
      {{.date = "120126", .type = '3', .amount = 500, .kind = 'E'}, {.expense = 500}},
      {{.date = "120126", .type = '3', .amount = 500, .kind = 'A'}, {.advance = 500}},
      {{.date = "113026", .type = '1', .amount = 500}, {.regular = 500}},  // before the cut-off
      {{.date = "120226", .type = '1', .amount = 500}, {}},                // after it
      {{.date = "120126", .type = '0', .amount = 500}, {}},
      {{.date = "120126", .type = '5', .amount = 500}, {}},
      {{.date = "120126", .type = '1', .amount = 500, .status = 'D'}, {}},
      {{.date = "120126", .type = '1', .amount = 500, .status = 'H'}, {}},
      {{.date = "120126", .type = '1', .amount = 0}, {}},
  };
  request_.paymentCutoff = "261201";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.cost.type + " status " + c.cost.status + " date " +
                 c.cost.date);
    costs_.clear();
    // It also makes the payment under test the second link, so the walk has to go past a record it
    // does not use.
    addCost(Cost{.date = "110126", .type = '0', .amount = 9999});  // an expense, not a payment
    addCost(c.cost);
    ReceivableResult r = compute();
    EXPECT_DOUBLE_EQ(r.remainders.regular, c.expected.regular);
    EXPECT_DOUBLE_EQ(r.remainders.fee, c.expected.fee);
    EXPECT_DOUBLE_EQ(r.remainders.expense, c.expected.expense);
    EXPECT_DOUBLE_EQ(r.remainders.advance, c.expected.advance);
    EXPECT_DOUBLE_EQ(r.aging.balDue(), -c.expected.total());
  }
}

TEST_F(Balance, UnbilledPaymentPaysTheStatementItNamesAndIsLeftOutWhenSwitchedOff) {
  add(Stmt{.date = kAge200, .number = 1, .fees = 1000});
  add(Stmt{.date = kAge10, .number = 2, .fees = 1000});
  addCost(Cost{.date = "122826", .type = '1', .amount = 600, .statement = 2});
  ReceivableResult r = compute();
  // The named statement is paid although statement 1 is older; 1000 - 600 leaves 400.
  EXPECT_DOUBLE_EQ(r.aging.at(6, 1), 1000);
  EXPECT_DOUBLE_EQ(r.aging.at(1, 1), 400);
  // The work copy of the payment: status "W", type "R", the statement number, nothing left.
  const std::string copy = workRecord(4);
  EXPECT_EQ(copy[8], 'W');
  EXPECT_EQ(copy[33], 'R');
  EXPECT_EQ(copy.substr(41, 4), "   2");
  EXPECT_DOUBLE_EQ(doubleAt(copy, 89), 600);
  EXPECT_DOUBLE_EQ(doubleAt(copy, kUnappliedAt), 0);

  request_.includeUnbilledPayments = false;
  r = compute();
  EXPECT_DOUBLE_EQ(r.aging.fees(), 2000);
}

TEST_F(Balance, LedgerAndCostFilesAreLeftByteForByteAndTheCallersBufferToo) {
  request_.feeTaxCode = '2';
  add(Stmt{.date = kAge200, .number = 1, .fees = 1000, .finChg = 25, .feeTax = 60});
  add(Stmt{.date = kAge10, .number = 2, .fees = -200});
  add(Pay{.date = "122026", .amount = 700, .statement = 1});
  addCost(Cost{.date = "122826", .type = '2', .amount = 300});
  addCost(Cost{.date = "122826", .type = '3', .amount = 50, .kind = 'A'});
  writeFiles();
  const std::string ledgerBefore = contents("qkledger.dta");
  const std::string costsBefore = contents("qkexp.dta");

  ReceivableRequest request = request_;
  request.firstLedger = 2;
  request.firstCost = 1;
  records::RecordFile ledger, work, costs;
  ledger.open(path("qkledger.dta"), 234);
  work.open(path("qkledg01.dta"), 234);
  costs.open(path("qkexp.dta"), 65);
  costs.read(2);
  // The calculation is given this same object to read costs with, so the buffer has to be as it
  // was afterwards; the x must neither vanish nor be written to disk.
  costs.buffer()[0] = 'x';  // an unsaved change the caller holds
  const std::vector<uint8_t> held(costs.buffer().begin(), costs.buffer().end());
  ReceivableResult r = computeReceivableBalance(request, ledger, work, costs);

  EXPECT_EQ(std::vector<uint8_t>(costs.buffer().begin(), costs.buffer().end()), held);
  EXPECT_EQ(contents("qkledger.dta"), ledgerBefore);
  EXPECT_EQ(contents("qkexp.dta"), costsBefore);
  // Without this check the comparisons could pass because nothing was calculated.
  EXPECT_GT(r.applied.amounts.fees, 0);  // the calculation did change its copies
}

TEST_F(Balance, DamagedChainsAreReportedAsDamagedFiles) {
  // Without this the fixture's own links would replace the loop and the bad link set below.
  keepLinks_ = true;
  std::string first = statementBytes(Stmt{.date = kAge10, .number = 1, .fees = 10});
  std::string second = statementBytes(Stmt{.date = kAge10, .number = 2, .fees = 10});
  putDouble(first, 210, 3);
  putDouble(second, 210, 2);  // back to the first: a loop
  add(first);
  add(second);
  try {
    compute();
    FAIL() << "a looping ledger chain was not reported";
  } catch (const records::IoError& e) {
    EXPECT_EQ(e.errorNumber(), records::kErrBadRecordNumber);
  }

  putDouble(second, 210, 9);  // past the end of the file
  ledger_ = {first, second};
  EXPECT_THROW(compute(), records::IoError);

  putDouble(second, 210, 0);
  ledger_ = {first, second};
  addCost(Cost{.date = "120126", .amount = 5});
  addCost(Cost{.date = "120126", .amount = 5});
  writeFiles();
  // The patch goes into the file after writeFiles, and run is used because compute would write the
  // files anew and undo it. Cost 2 starts at byte 65, its link 30 bytes further.
  patchDouble("qkexp.dta", 65 + 30, 1);  // the second transaction leads back to the first
  EXPECT_THROW(run(), records::IoError);
  patchDouble("qkexp.dta", 65 + 30, 3);  // past the end
  EXPECT_THROW(run(), records::IoError);
  patchDouble("qkexp.dta", 65 + 30, 0);
  patchDouble("qkexp.dta", 65, kClient + 1);  // the second payment is another client's
  EXPECT_THROW(run(), records::IoError);

  // The second statement is another client's: the chain runs into that client's.
  putDouble(second, 0, kClient + 1);
  ledger_ = {first, second};
  // With no costs left, the foreign statement is the only thing that can cause the error.
  costs_.clear();
  EXPECT_THROW(compute(), records::IoError);
}

// An amount of exponent 0xFF (what an overflow or a stray write leaves) in a field the balance
// adds up is a damaged record, never a figure: in a statement's billed and open amounts, its
// taxes (single precision) and a payment's amount.
TEST_F(Balance, AnOverflowedLedgerAmountIsADamagedRecord) {
  // The exponent is the last byte of a number, so exponentAt is the field's offset plus 7 for a
  // double and plus 3 for a single.
  struct Case {
    const char* what;
    std::string record;
    size_t exponentAt;
  };
  const Case cases[] = {
      {"fees billed", statementBytes(Stmt{.date = kAge10, .number = 1, .fees = 10}), 49 + 7},
      {"expenses open", statementBytes(Stmt{.date = kAge10, .number = 1, .fees = 10}), 97 + 7},
      {"fee tax open", statementBytes(Stmt{.date = kAge10, .number = 1, .fees = 10}), 173 + 3},
      {"payment amount", paymentBytes(Pay{.date = kAge10, .amount = 5}), 89 + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string record = c.record;
    record[c.exponentAt] = static_cast<char>(0xFF);
    ledger_ = {record};
    costs_.clear();
    try {
      compute();
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "an overflowed amount was taken as a figure";
    } catch (const records::IoError& e) {
      EXPECT_EQ(e.errorNumber(), records::kErrBadRecordNumber);
    }
  }
}

}  // namespace
}  // namespace receivable
