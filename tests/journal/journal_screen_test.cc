// The "< G/L JOURNAL ENTRY >" screen of QXEXP (glAutoJournal "N"): the prepared line and the
// panels, the credit line prepared after the debit (also for a second transaction of the same
// client), the side of a prepared line kept when its account is entered again, the date checks,
// the record number's refusals and the unbalanced end of a batch.
#include <gtest/gtest.h>

#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"

namespace gltest {
namespace {

const std::string kYes = "Y" + kEnter;
const std::string kNo = "N" + kEnter;

class JournalScreen : public LedgerOffice {
 protected:
  // Turning the automatic journal off makes QXEXP show each prepared line on the screen and wait
  // for an answer instead of booking it unseen.
  console::HarnessResult book(const std::string& keys) const {
    return run(keys, ledgerValues(false));
  }
};

TEST_F(JournalScreen, ThePreparedLineAndThePanels) {
  writeLedger(40000);
  console::HarnessResult r = book(payment("100"));
  ASSERT_TRUE(r.keysRanOut);
  const std::pair<int, std::string> rows[] = {
      {4, "RECORD #:              ACCOUNT #:     1000      CASH IN BANK"},
      {5, "JOURNAL #: 02          BILLING"},
      {6, "DATE:      06/15/26    CURRENT MONTH: 06/26"},
      {7, "REFERENCE:         1001       CHECK #:       0"},
      {8, "DESC:      PAYMENT RECEIVED"},
      {9, "DB/CR:     D                  AMOUNT:      100.00"},
      {11, "OK? (Y/N):"},
      {13, "    TOTAL DB       TOTAL CR        BALANCE              COST/PYMT:      100.00"},
      {14, "        0.00           0.00           0.00   SUBTOTAL:"},
      {15, "        0.00           0.00           0.00   BATCH TOTAL"},
      {17, "------------ CLIENT ACCOUNTS RECEIVABLE EXCLUDING CURRENT PAYMENT ------------"},
      {18, "                     30         60         90        120        150       151+"},
      {19, "FEES:            400.00       0.00       0.00       0.00       0.00       0.00"},
  };
  for (const auto& [row, text] : rows) {
    EXPECT_EQ(feetest::trimmed(r.row(row)), text) << "row " << row;
  }
  // The statement date stands above the panel, where it hides none of its amounts.
  EXPECT_EQ(feetest::trimmed(r.row(16)), "LAST STATEMENT DATE: 05/31/26");
  EXPECT_EQ(feetest::trimmed(r.row(22)),
            "FIN. CHRG:         0.00       0.00       0.00       0.00       0.00       0.00");
  EXPECT_NE(r.row(1).find("< G/L JOURNAL ENTRY >"), std::string::npos);
}

TEST_F(JournalScreen, TheCreditIsPreparedAfterTheDebitForEveryTransaction) {
  // In each transaction the first Y accepts the debit, the second the credit prepared from it, and
  // Esc with Enter ends the balanced batch.
  console::HarnessResult r = book(photocopies() + kYes + kYes + "{ESC}" + kEnter + photocopies() +
                                  kYes + kYes + "{ESC}" + kEnter + kLeave);
  ASSERT_TRUE(r.ended);
  ASSERT_EQ(lineCount(), 4u);
  const char* description = "PHOTOCOPIES FOR BRIEF";
  const std::string debit = expectedLine(kReceivable, "02", description, 'D', 1500);
  const std::string credit = expectedLine(kReimbursed, "02", description, 'C', 1500);
  EXPECT_EQ(gl("zjtrans.dta"), debit + credit + debit + credit);
  // Both accounts rise to 2 x 1500: the receivable account has normal side D and is debited, the
  // reimbursed account has normal side C and is credited. Period 5 is June in a year begun in
  // January.
  EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), 3000);
  EXPECT_EQ(balance(recordOf(kReimbursed), 0, 5), 3000);
  // One cost record for each transaction, though each has two journal lines.
  EXPECT_EQ(costRecords(), 2u);
}

TEST_F(JournalScreen, AnUnbalancedBatchCannotEnd) {
  // The debit is accepted and the credit refused, so the batch stands at 15.00 against 0.00 when
  // Esc asks to end it.
  console::HarnessResult r = book(photocopies() + kYes + kNo + "{F3}" + "{ESC}" + kEnter);
  ASSERT_TRUE(r.keysRanOut);
  // The accepted debit is already in the journal file, although the batch is still open.
  EXPECT_EQ(lineCount(), 1u);
  EXPECT_EQ(r.row(11).substr(0, 27), "BATCH TOTALS DO NOT BALANCE");
  EXPECT_EQ(feetest::trimmed(r.row(15)),
            "       15.00           0.00          15.00DB BATCH TOTAL");
}

TEST_F(JournalScreen, EnteringTheAccountOfThePreparedCreditAgainKeepsItsSide) {
  // The payment's credit goes to the receivable account, whose normal side is D.
  console::HarnessResult r =
      book(payment("100") + kYes + kNo + "1200" + kEnter + kEnter + kEnter + kEnter + kEnter +
           kEnter + kEnter + kEnter + kYes + "{ESC}" + kEnter + kLeave);
  // Had the side gone back to the account's normal D, the batch would hold two debits and could
  // not end.
  ASSERT_TRUE(r.ended);
  ASSERT_EQ(lineCount(), 2u);
  EXPECT_EQ(line(2).account(), kReceivable);
  EXPECT_EQ(line(2).side(), 'C');
  // The credit of 100.00 is against the normal side, so it lowers the balance below 0.
  EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), -10000);
}

TEST_F(JournalScreen, AccountsOfALayoutWithDecimalsAreTheirNumbersInUnits) {
  // Layout 7.2: the account stored as 1200 is 12.00 on the screen, and 41.00 typed is 4100.
  console::HandoverValues v = ledgerValues(false);
  v.setText(31, "7.2");
  console::HarnessResult r = run(photocopies(), v);
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_EQ(feetest::trimmed(r.row(4)),
            "RECORD #:              ACCOUNT #:   12.00       COSTS RECEIVABLE");
  std::filesystem::remove(path("qkjpnd01.dta"));  // the transaction left unbooked above
  const std::string toConfirm = kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter;
  r = run(
      photocopies() + kNo + "41.00" + kEnter + toConfirm + kYes + kYes + "{ESC}" + kEnter + kLeave,
      v);
  ASSERT_TRUE(r.ended) << r.keysLeft;
  ASSERT_EQ(lineCount(), 2u);
  EXPECT_EQ(line(1).account(), kReimbursed);
  EXPECT_EQ(line(2).account(), kReimbursed);
}

TEST_F(JournalScreen, EscapeKeepsTheSideTypedOnALineAddedByHand) {
  // After the cost's two lines, a line added by hand to the cash account (normal side D) is
  // made a credit; the escape key in AMOUNT checks the line again and keeps it a credit.
  const std::string toSide = kEnter + kEnter + kEnter + kEnter + kEnter;
  console::HarnessResult r = book(photocopies() + kYes + kYes + kEnter + "1000" + kEnter + toSide +
                                  "C" + kEnter + "{ESC}" + kYes);
  ASSERT_TRUE(r.keysRanOut);
  ASSERT_EQ(lineCount(), 3u);
  EXPECT_EQ(line(3).side(), 'C');
  EXPECT_EQ(feetest::trimmed(r.row(15)),
            "       15.00          30.00          15.00CR BATCH TOTAL");
}

TEST_F(JournalScreen, PostingDates) {
  // The current month is June 2026 and the fiscal year begins in January, so the second prior year
  // reaches back to January 2024 and December 2023 is too old.
  struct Case {
    const char* date;
    std::string message;
  } cases[] = {
      {"071526", "** DATE BEYOND THE CURRENT MONTH **"},
      {"121525", "ADJUST PRIOR FISCAL YEAR? (Y/N):"},
      {"121524", "ADJUST SECOND PRIOR FISCAL YEAR? (Y/N):"},
      {"121523", "** DATE MORE THAN TWO FISCAL YEARS PRIOR **"},
      {"051526", "** PRIOR MONTH ENTRY **"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    // N opens the prepared line for changes; the two Enters keep its account and journal and lead
    // to the date.
    console::HarnessResult r = book(photocopies() + kNo + kEnter + kEnter + c.date + kEnter);
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(feetest::trimmed(r.row(11)), c.message);
  }
}

TEST_F(JournalScreen, APriorYearLineIsPostedIntoThePriorYearAndCarriedForward) {
  // The credit line prepared from the debit opens on its date, which asks the question again.
  const std::string rest = kYes + kEnter + kEnter + kEnter + kEnter + kEnter + kYes;
  console::HarnessResult r = book(photocopies() + kNo + kEnter + kEnter + "121525" + kEnter + rest +
                                  kEnter + rest + "{ESC}" + kEnter + kLeave);
  ASSERT_TRUE(r.ended);
  ASSERT_EQ(lineCount(), 2u);
  EXPECT_EQ(line(1).date(), "121525");
  const uint64_t receivable = recordOf(kReceivable), reimbursed = recordOf(kReimbursed);
  // December 2025 is period 11 of the prior year. The receivable account carries it through
  // periods 0 to 5 of the current year; period 6 lies past the current month.
  EXPECT_EQ(balance(receivable, 1, 11), 1500);
  for (int p = 0; p <= 5; ++p) EXPECT_EQ(balance(receivable, 0, p), 1500) << p;
  EXPECT_EQ(balance(receivable, 0, 6), 0);
  EXPECT_EQ(balance(reimbursed, 1, 11), 1500);  // the credit keeps the debit's date
  EXPECT_EQ(balance(reimbursed, 0, 0), 0);      // an income account is not carried
}

TEST_F(JournalScreen, ALineOfAnEarlierRunChangedIsPostedAgainOutsideTheBatch) {
  ASSERT_TRUE(run(photocopies() + kLeave, ledgerValues(true)).ended);
  // Seven Enters pass the account, journal, date, reference, check number, description and side.
  const std::string toAmount = kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter;
  console::HarnessResult r =
      book(photocopies() + kNo + "{F3}" + "1" + kEnter + toAmount + "20" + kEnter + kYes);
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_EQ(line(1).amount(), 2000);
  EXPECT_EQ(lineCount(), 2u);
  // A changed line gets a further verification entry with mark '2'; newly booked lines carry '1'.
  EXPECT_EQ(verificationEntries().back(), std::make_pair(uint64_t{1}, '2'));
  // The old amount is taken out before the new one goes in: 1500 - 1500 + 2000. Adding without
  // that step would leave 3500.
  EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), 2000);
  EXPECT_EQ(feetest::trimmed(r.row(15)),
            "        0.00           0.00           0.00   BATCH TOTAL");
}

TEST_F(JournalScreen, RecordNumbersThatCannotBeOpened) {
  checkLedgerAtEnd_ = false;  // a line of the ledger product's own, never posted here
  createFile("gl/zjtrans.dta",
             expectedLine(kCash, "01", "FROM THE LEDGER", 'D', 100).substr(0, 83) + "GN");
  createFile("gl/zjtrans.key", "       1" + std::string(120, 'k'));
  struct Case {
    const char* record;
    std::string message;
  } cases[] = {{"9", "NOT ON FILE"}, {"1", "NOT A BILLING ENTRY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    console::HarnessResult r = book(photocopies() + kNo + "{F3}" + c.record + kEnter);
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(4).substr(48, c.message.size()), c.message);
  }
}

}  // namespace
}  // namespace gltest
