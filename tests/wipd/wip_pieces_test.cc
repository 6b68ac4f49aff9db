// The pieces of the work-in-process report worked out on their own: sort keys and the sort
// runs, the recap's figures and aging periods, the statement-format codes, client numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "apps/report/client_number_text.h"
#include "apps/wipd/recap_figures.h"
#include "apps/wipd/sort_runs.h"
#include "apps/wipd/wip_options.h"
#include "core/records/date_key.h"
#include "core/records/record_file.h"
#include "tests/support/temp_dir.h"

namespace wipd {
namespace {

TEST(SortKey, CreditsLastThenGroupThenDateThenPlaceInTheChain) {
  // The key is one number: the group times 1e12, the date key times 1e5, then the place in the
  // chain. 01/15/05 has the date key 1050115, so group 7 and place 42 make 7105011500042. A place
  // has to stay below 100000 or it would run into the date. A double holds whole numbers of this
  // size exactly, so referenceOf can take the place back out.
  const double key = sortKey(false, 7, records::dateKey("011505"), 42);
  EXPECT_DOUBLE_EQ(key, 7e12 + 1050115e5 + 42);
  EXPECT_EQ(referenceOf(key), 42);
  // Years 00 to 69 come after 70 to 99.
  EXPECT_LT(sortKey(false, 1, records::dateKey("123199"), 1),
            sortKey(false, 1, records::dateKey("011505"), 1));
  // The credit flag outweighs the other parts together: group 999 with a 2069 date and place 99999
  // still sorts before a credit of group 0 dated 1970.
  EXPECT_LT(sortKey(false, 999, records::dateKey("123169"), 99999),
            sortKey(true, 0, records::dateKey("010170"), 1));
  // The group outweighs the date, so a 2069 entry of group 1 comes before a 1970 entry of group 2.
  EXPECT_LT(sortKey(false, 1, records::dateKey("123169"), 2),
            sortKey(false, 2, records::dateKey("010170"), 1));
}

class SortRunsTest : public testsupport::TempDirTest {
 protected:
  // Adds n entries in a shuffled order and returns their records as taken back.
  std::vector<uint64_t> sortShuffled(size_t n) {
    std::vector<uint64_t> records(n);
    for (size_t i = 0; i < n; ++i) records[i] = i + 1;
    // The fixed seed repeats the same shuffle with the same library, so a failure can be
    // reproduced.
    std::shuffle(records.begin(), records.end(), std::mt19937(7));
    // The file is a member and stays open after the return, so a test can still count the records
    // that the runs wrote.
    file_.open(path("qksort01.dta"), 16);
    SortRuns runs(file_);
    // Group and date are equal for all entries, so the credit flag and r alone decide the order:
    // ten entries come back as 1 2 3 4 6 7 8 9 5 10.
    for (uint64_t r : records) runs.add(sortKey(r % 5 == 0, 0, 1260101, r), r);
    // finish() stands between the last add() and the first next().
    runs.finish();
    std::vector<uint64_t> taken;
    while (const std::optional<SortItem> item = runs.next()) taken.push_back(item->record);
    return taken;
  }
  // Records 1 to n in key order: the non-credits, then the credits (every fifth).
  static std::vector<uint64_t> keyOrder(size_t n) {
    std::vector<uint64_t> order;
    for (int credits = 0; credits < 2; ++credits) {
      for (uint64_t r = 1; r <= n; ++r) {
        if ((r % 5 == 0) == (credits == 1)) order.push_back(r);
      }
    }
    return order;
  }
  records::RecordFile file_;
};

TEST_F(SortRunsTest, OneRunStaysInMemory) {
  EXPECT_EQ(sortShuffled(180), keyOrder(180));
  EXPECT_EQ(file_.physicalCount(), 0u);
}

TEST_F(SortRunsTest, RunsOnDiskAreMergedInKeyOrder) {
  EXPECT_EQ(sortShuffled(181), keyOrder(181));
  // One entry more than in the test above puts all 181 records in the file, not just the one that
  // no longer fitted.
  EXPECT_EQ(file_.physicalCount(), 181u);
  // sortShuffled opens the file itself, so it is closed before the second call.
  file_.close();
  EXPECT_EQ(sortShuffled(1000), keyOrder(1000));
}

TEST(AgingPeriods, LabelAndAmountsMatch) {
  struct Case {
    std::array<int, 6> limits;
    const char* label;
    std::vector<int> periods;
  } cases[] = {
      {{0, 30, 60, 90, 120, 150}, "0/31/61/91/121/151:", {1, 2, 3, 4, 5, 6}},
      {{0, 30, 60, 90, 120, 0}, "0/31/61/91/121:", {1, 2, 3, 4, 5}},
      {{0, 30, 60, 90, 0, 0}, "0/31/61/91:", {1, 2, 3, 4}},
      {{0, 30, 0, 90, 0, 0}, "0/31/91:", {1, 3, 4}},
      // A first limit of 0: period 1 holds only what is due today, period 2 begins at day 1.
      {{0, 0, 30, 60, 0, 0}, "0/1/31/61:", {1, 2, 3, 4}},
      {{0, 0, 0, 0, 0, 0}, "0:", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(agingLabel(c.limits), c.label);
    EXPECT_EQ(agingPeriods(c.limits), c.periods);
  }
}

TEST(RecapFigures, PaymentsLowerTheBalanceDue) {
  ClientTotals totals;
  totals.fees.billableAmount = 40000;
  totals.fees.credits = -5000;
  totals.expenses.billable = 1500;
  totals.advances.billable = 7500;
  totals.advances.credits = -1000;
  // Amounts are in cents. Credits are stored negative but payments positive, so payments and
  // credits come to -5000 - 1000 - 30000 = -36000. The balance due is 50000 - 36000 = 14000, and
  // adding the work of 49000 gives 63000.
  totals.payments = 30000;
  const RecapFigures r = recapFigures(totals, 50000);
  EXPECT_EQ(r.totalWip, 49000);
  EXPECT_EQ(r.paymentsCredits, -36000);
  EXPECT_EQ(r.balanceDue, 14000);
  EXPECT_EQ(r.total, 63000);
}

TEST(RecapFigures, PreviousBalanceIsTheLedgerBeforeTheUnbilledPayments) {
  // 500.00 open, 20.00 of a ledger payment not yet applied; an unbilled payment of 800.00 was
  // applied (500.00) and left 300.00 over. The previous balance is 480.00: the payment is
  // counted once, by the recap's payments.
  receivable::ReceivableResult balance;
  balance.ledger.open.fees = 45000;
  balance.ledger.open.feeTax = 5000;
  balance.ledger.unappliedPayments.regular = 2000;
  // This remainder stays out of the result: 45000 + 5000 - 2000 = 48000.
  balance.remainders.regular = 30000;
  EXPECT_EQ(previousBalance(balance), 48000);
}

TEST(RecapFigures, BilledWorkPaid) {
  receivable::ReceivableResult balance;
  balance.ledger.pFlaggedFees = 30000;
  balance.ledger.pFlaggedFeeTax = 0;
  balance.ledger.open.fees = 10000;
  EXPECT_EQ(billedWork(balance), 30000);
  // Paid is the billed work less what is still open, 30000 - 10000. The two cases below hold it
  // between zero and the billed amount: more open than billed gives 0, and a negative open amount
  // gives no more than 30000.
  EXPECT_EQ(billedWorkPaid(balance), 20000);
  balance.ledger.open.fees = 50000;
  EXPECT_EQ(billedWorkPaid(balance), 0);
  balance.ledger.open.fees = -100;
  EXPECT_EQ(billedWorkPaid(balance), 30000);
}

TEST(FormatCodes, FromTheClientsStatementFormats) {
  struct Case {
    char subtotal, feeOrder, deleted, feeFormat, costFormat;
    char fee;
    bool expense;
  } cases[] = {
      {'N', '1', 'N', 'T', 'S', 'E', false},  // no statement subtotals: by timekeeper
      {'N', '2', 'N', 'T', 'S', 'N', false},  // in date order
      {'Y', '2', 'N', 'T', 'S', 'T', true},  {'Y', '2', 'N', 'C', 'N', 'C', false},
      {'Y', '2', 'N', 'X', 'N', 'N', false},  // an unknown format: none
      {'Y', '2', 'Y', 'T', 'S', 'E', false},  // deleted clients: always by timekeeper
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 710> bytes{};
    records::ClientRecordView client(bytes);
    client.setBillingCode(records::kClientBillingCodeFFOffset, c.feeFormat);
    client.setBillingCode(records::kClientBillingCodeEFOffset, c.costFormat);
    WipOptions options;
    options.subtotalByFormat = c.subtotal == 'Y';
    options.feeOrder = c.feeOrder;
    options.deletedOnly = c.deleted == 'Y';
    const FormatCodes codes = formatCodes(options, client);
    EXPECT_EQ(codes.fee, c.fee) << c.subtotal << c.feeOrder << c.deleted << c.feeFormat;
    EXPECT_EQ(codes.expenseSubtotal, c.expense);
  }
}

TEST(ClientNumberText, DecimalsOfTheLayout) {
  // The text is right-aligned in 12 columns for all three layouts; only the number of decimals
  // follows the format.
  EXPECT_EQ(clientreport::clientNumberText(1001, console::layoutFromFormat(8.0)), "        1001");
  EXPECT_EQ(clientreport::clientNumberText(1234.56, console::layoutFromFormat(8.2)),
            "     1234.56");
  EXPECT_EQ(clientreport::clientNumberText(1.05, console::layoutFromFormat(6.2)), "        1.05");
}

}  // namespace
}  // namespace wipd
