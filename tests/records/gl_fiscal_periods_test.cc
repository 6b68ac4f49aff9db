// The fiscal periods worked out from the control record, the posting-date check, and postings
// into an account's 36 balances.
#include "core/records/gl_fiscal_periods.h"

#include <gtest/gtest.h>

#include "core/records/gl_posting.h"

namespace records::gl {
namespace {

// A month key is the years since 1900 times 100 plus the month: March 2000 gives 100 * 100 + 3 =
// 10003. The month after the last closed one is current, and its period counts from 0 at the
// fiscal year's first month, so March in a year begun in July is (3 - 7 + 12) % 12 = 8.
TEST(FiscalPeriods, CurrentMonthPeriodAndYearKeys) {
  struct Case {
    const char* lastClosed;
    const char* firstMonth;
    int month, year, period;
    long current, yearStart, prior, secondPrior;
  } cases[] = {
      {"0699", "07", 7, 99, 0, 9907, 9907, 9807, 9707},      // July fiscal year
      {"1201", "01", 1, 2, 0, 10201, 10201, 10101, 10001},   // December wraps to January
      {"1299", "01", 1, 0, 0, 10001, 10001, 9901, 9801},     // and into 2000
      {"0526", " 1", 6, 26, 5, 12606, 12601, 12501, 12401},  // a blank before the digit
      {"0200", "07", 3, 0, 8, 10003, 9907, 9807, 9707},      // year begun in 1999
      {"0600", "07", 7, 0, 0, 10007, 10007, 9907, 9807},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastClosed);
    std::optional<FiscalPeriods> p = fiscalPeriods(c.lastClosed, c.firstMonth);
    // An empty result ends the test here, before the lines below would read through it.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->currentMonth, c.month);
    EXPECT_EQ(p->currentYear, c.year);
    EXPECT_EQ(p->currentPeriod, c.period);
    EXPECT_EQ(p->currentMonthKey, c.current);
    EXPECT_EQ(p->fiscalYearStartKey, c.yearStart);
    EXPECT_EQ(p->priorYearStartKey, c.prior);
    EXPECT_EQ(p->secondPriorYearStartKey, c.secondPrior);
  }
}

TEST(FiscalPeriods, ControlRecordsThatHoldNoMonthAreRefused) {
  // In turn: month 13, month 0, all blank, too short to hold a year, and letters for the month.
  for (const char* closed : {"1301", "0001", "    ", "12", "AB01"}) {
    EXPECT_FALSE(fiscalPeriods(closed, "01")) << closed;
  }
  // One blank before a digit passes in the table of the first test; two blanks do not.
  for (const char* first : {"00", "13", "  ", "X1"}) {
    EXPECT_FALSE(fiscalPeriods("0526", first)) << first;
  }
}

// The outcome follows the month keys: for july the current month is 9907 and the second prior year
// starts at 9707, so June 1997, 9706, is too old and August 1999, 9908, lies beyond.
TEST(FiscalPeriods, PostingDates) {
  const FiscalPeriods july = *fiscalPeriods("0699", "07");
  const FiscalPeriods january = *fiscalPeriods("1201", "01");
  struct Case {
    const char* name;
    const FiscalPeriods& periods;
    int mm, yy;
    PostingDate expected;
  } cases[] = {
      {"current month", july, 7, 99, PostingDate::kAccepted},
      {"June 1999: prior fiscal year", july, 6, 99, PostingDate::kPriorYear},
      {"July 1997: second prior year", july, 7, 97, PostingDate::kPriorYear},
      {"June 1997: too old", july, 6, 97, PostingDate::kTooOld},
      {"August 1999: beyond", july, 8, 99, PostingDate::kBeyond},
      {"January 2002", january, 1, 2, PostingDate::kAccepted},
      {"February 2002", january, 2, 2, PostingDate::kBeyond},
      {"December 2001", january, 12, 1, PostingDate::kPriorYear},
      {"January 2000", january, 1, 0, PostingDate::kPriorYear},
      {"December 1999", january, 12, 99, PostingDate::kTooOld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkPostingDate(c.periods, c.mm, c.yy), c.expected);
  }
}

class Posting : public ::testing::Test {
 protected:
  // A balance account with normal side D, an expense account, in a year begun in January
  // whose current period is 4 (May 2026).
  void SetUp() override {
    balanceAccount.setNormalSide('D');
    balanceAccount.setAccountClass('B');
    expenseAccount.setNormalSide('D');
    expenseAccount.setAccountClass('E');
    // raised lists whatever is not 0, so all 36 balances of both accounts start from 0. Block 0 is
    // the current year, 1 the prior and 2 the second prior.
    for (auto* a : {&balanceAccount, &expenseAccount}) {
      for (int y = 0; y < 3; ++y) {
        for (int p = 0; p < 12; ++p) a->setBalance(y, p, 0);
      }
    }
  }
  // The periods of year block y that are not 0, as (period, cents).
  static std::vector<std::pair<int, double>> raised(const records::gl::AccountRecord& a, int y) {
    std::vector<std::pair<int, double>> out;
    for (int p = 0; p < 12; ++p) {
      if (a.balance(y, p) != 0) out.emplace_back(p, a.balance(y, p));
    }
    return out;
  }

  FiscalPeriods periods = *fiscalPeriods("0426", "01");
  records::gl::AccountRecord balanceAccount, expenseAccount;
};

TEST_F(Posting, BalanceAccountsCarryForwardToTheCurrentPeriodExpensesDoNot) {
  ASSERT_EQ(periods.currentPeriod, 4);
  // March is period 2 of a year begun in January. The balance account takes the amount in 2, 3 and
  // 4 and stops at the current period; the expense account takes it in 2 alone.
  postAmount(balanceAccount, periods, "031526", 'D', 5000);
  postAmount(expenseAccount, periods, "031526", 'D', 5000);
  using Raised = std::vector<std::pair<int, double>>;
  EXPECT_EQ(raised(balanceAccount, 0), (Raised{{2, 5000}, {3, 5000}, {4, 5000}}));
  EXPECT_EQ(raised(expenseAccount, 0), (Raised{{2, 5000}}));
  EXPECT_TRUE(raised(balanceAccount, 1).empty());
}

TEST_F(Posting, PriorYearsCarryIntoEveryNewerYear) {
  using Raised = std::vector<std::pair<int, double>>;
  postAmount(balanceAccount, periods, "103125", 'D', 700);  // period 9 of the prior year
  EXPECT_EQ(raised(balanceAccount, 1), (Raised{{9, 700}, {10, 700}, {11, 700}}));
  // The carry crosses the year end, goes on from period 0 and stops at the current period 4, so
  // periods 5 to 11 stay 0.
  EXPECT_EQ(raised(balanceAccount, 0), (Raised{{0, 700}, {1, 700}, {2, 700}, {3, 700}, {4, 700}}));
  postAmount(expenseAccount, periods, "113024", 'D', 300);  // second prior year
  EXPECT_EQ(raised(expenseAccount, 2), (Raised{{10, 300}}));
  EXPECT_TRUE(raised(expenseAccount, 1).empty() && raised(expenseAccount, 0).empty());
}

TEST_F(Posting, TheSideAgainstTheNormalSideSubtractsAndFiscalYearsWrap) {
  const FiscalPeriods july = *fiscalPeriods("0899", "07");  // current period 2 (September)
  // The period is (2 - 7 + 12) % 12 = 7. Key 9902 lies before the year's start, 9907, but not
  // before 9807, hence block 1; a credit to an account with normal side D lowers it.
  postAmount(expenseAccount, july, "021599", 'C', 1234);    // February: period 7, prior year
  EXPECT_EQ(expenseAccount.balance(1, 7), -1234);
  postAmount(expenseAccount, july, "090199", 'D', 1000);
  EXPECT_EQ(expenseAccount.balance(0, 2), 1000);
}

}  // namespace
}  // namespace records::gl
