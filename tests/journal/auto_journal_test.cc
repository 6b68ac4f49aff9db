// QXEXP with glInterface "Y" and the automatic journal: the lines, balances and verification
// entries of added costs and payments byte for byte, what makes the journal screen open
// instead, the booking a stop left pending, and a stop at every write of an add.
#include <gtest/gtest.h>

#include <cstring>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"

namespace gltest {
namespace {

using officebytes::mbf8;

class AutoJournal : public LedgerOffice {
 protected:
  console::HarnessResult book(const std::string& keys) const {
    return run(keys + kLeave, ledgerValues(true));
  }
  std::string pendingFile() const { return contents("qkjpnd01.dta"); }
};

TEST_F(AutoJournal, CostsAndPaymentsAreBookedByteForByte) {
  console::HarnessResult r = book(photocopies() + payment("100"));
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.program, "qxverwrt");
  ASSERT_EQ(costRecords(), 2u);
  EXPECT_EQ(gl("zjtrans.dta"),
            expectedLine(kReceivable, "02", "PHOTOCOPIES FOR BRIEF", 'D', 1500) +
                expectedLine(kReimbursed, "02", "PHOTOCOPIES FOR BRIEF", 'C', 1500) +
                expectedLine(kCash, "02", "PAYMENT RECEIVED", 'D', 10000) +
                expectedLine(kReceivable, "02", "PAYMENT RECEIVED", 'C', 10000));
  EXPECT_EQ(gl("zjtrans.key"), "       4" + std::string(120, 'k'));
  EXPECT_EQ(gl("zjver01.dta"),
            "       4v" + mbf8(1) + "1" + mbf8(2) + "1" + mbf8(3) + "1" + mbf8(4) + "1");
  // June 2026 is period 5, the current period.
  EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), 1500 - 10000);
  EXPECT_EQ(balance(recordOf(kReimbursed), 0, 5), 1500);
  EXPECT_EQ(balance(recordOf(kCash), 0, 5), 10000);
  EXPECT_EQ(balance(recordOf(kCash), 0, 4), 0);
  EXPECT_EQ(pendingFile(), std::string(183, ' '));
  EXPECT_EQ(contents("gl/qxglredo.dta").substr(0, 1), " ");
  EXPECT_TRUE(check().empty());
}

TEST_F(AutoJournal, WithoutTheInterfaceNothingIsBooked) {
  console::HandoverValues v = ledgerValues(true);
  v.setText(29, "N");
  ASSERT_TRUE(run(photocopies() + kLeave, v).ended);
  EXPECT_EQ(costRecords(), 1u);
  EXPECT_EQ(gl("zjtrans.dta"), "");
  EXPECT_EQ(gl("zjver01.dta"), "       0v");
}

TEST_F(AutoJournal, APreparedLineThatFailsOpensTheJournalScreen) {
  struct Case {
    const char* name;
    std::string keys;
    std::string journal;
    int row, column;
    std::string text;
    std::string why;  // row 12
  } cases[] = {
      {"credit account not on file",
       costtest::addFor("1001") + costtest::upToCode(std::to_string(costtest::kCostPayment)) +
           kEnter + "5" + kEnter + kEnter + kEnter + "Y" + kEnter,
       "02", 4, 23, "ACCOUNT #:     1000      CASH IN BANK",
       "AUTOMATIC ENTRY NOT MADE: CREDIT ACCOUNT NOT ON FILE OR NOT POSTABLE"},
      {"journal not in use", photocopies(), "03", 5, 0, "JOURNAL #: 03          NOT ON FILE",
       "AUTOMATIC ENTRY NOT MADE: JOURNAL # NOT ON FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeLedgerFiles();
    std::filesystem::remove(path("qkjpnd01.dta"));
    console::HandoverValues v = ledgerValues(true);
    v.setText(34, c.journal);
    console::HarnessResult r = run(c.keys, v);
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_NE(r.row(1).find("< G/L JOURNAL ENTRY >"), std::string::npos);
    EXPECT_EQ(r.row(c.row).substr(static_cast<size_t>(c.column), c.text.size()), c.text);
    EXPECT_EQ(feetest::trimmed(r.row(12)), c.why);
    EXPECT_EQ(gl("zjtrans.dta"), "");
    EXPECT_EQ(pendingFile()[0], 'P');
  }
}

// Reads of one account master record after the first see its code negative: the account leaves
// the chart (another station's change) between the check of a prepared line and its write.
class ChartChangedAfterTheCheck : public records::ForwardingFileIo {
 public:
  explicit ChartChangedAfterTheCheck(uint64_t record) : codeOffset_(430 * (record - 1) + 8) {}
  int open(const std::string& path) override {
    const int fd = inner().open(path);
    if (path.ends_with("zjmstr1.dta")) master_ = fd;
    return fd;
  }
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    const ssize_t got = inner().pread(fd, buf, n, offset);
    const off_t at = static_cast<off_t>(codeOffset_);
    if (fd == master_ && got >= at - offset + 2 && offset <= at && ++reads_ > 1) {
      std::memcpy(static_cast<char*>(buf) + (at - offset), "-1", 2);
    }
    return got;
  }

 private:
  size_t codeOffset_;
  int master_ = -1;
  int reads_ = 0;
};

TEST_F(AutoJournal, ADebitWhoseCreditCannotBeWrittenIsNotBooked) {
  ChartChangedAfterTheCheck io(recordOf(kReimbursed));
  records::setFileIo(&io);
  console::HarnessResult r = run(photocopies(), ledgerValues(true));
  records::setFileIo(nullptr);
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_EQ(costRecords(), 1u);
  EXPECT_EQ(lineCount(), 0u);
  EXPECT_EQ(gl("zjtrans.dta"), "");
  EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), 0);
  EXPECT_EQ(feetest::trimmed(r.row(12)),
            "AUTOMATIC ENTRY NOT MADE: AN ACCOUNT LEFT THE CHART, NOTHING WRITTEN");
  EXPECT_EQ(pendingFile()[0], 'P');
}

// The key entry of 1200 (the third, after 900 and 1000) names the master record of 4100: both
// lines would be posted to 4100, which would then show neither. Damage, and nothing is written.
TEST_F(AutoJournal, AKeyEntryNamingAnotherAccountsRecordIsDamage) {
  checkLedgerAtEnd_ = false;  // the damage is left there
  std::string key = gl("zjmstr.key");
  officebytes::put(key, 256 + 16 * 2 + 8, mbf8(static_cast<double>(recordOf(kReimbursed))));
  createFile("gl/zjmstr.key", key);
  console::HarnessResult r = run(photocopies() + kEnter, ledgerValues(true));  // Enter: the trap
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.errorNumber, 63);
  EXPECT_EQ(costRecords(), 1u);
  EXPECT_EQ(gl("zjtrans.dta"), "");
  EXPECT_EQ(balance(recordOf(kReimbursed), 0, 5), 0);
  EXPECT_EQ(pendingFile()[0], 'P');  // booked at the next start, once the key is mended
}

TEST_F(AutoJournal, ABookedCostChangedOrDeletedAsksForTheJournalToBeCorrectedByHand) {
  const std::string note = "G/L NOT CHANGED: CORRECT THE JOURNAL BY HAND...DEPRESS ANY KEY";
  const std::string toAmount = "1001" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter;
  struct Case {
    const char* name;
    std::string keys, row22;
  } cases[] = {
      {"description only", toAmount + kEnter + "AGAIN" + kEnter + "{ESC}Y" + kEnter, ""},
      {"amount", toAmount + "20" + kEnter + "{ESC}Y" + kEnter, note},
      {"deleted", "1001" + kEnter + "1" + kEnter + kEnter + "D" + kEnter + "Y" + kEnter, note},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeLedgerFiles();
    ASSERT_TRUE(book(photocopies()).ended);
    console::HarnessResult r = run(c.keys, ledgerValues(true));
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(feetest::trimmed(r.row(22)), c.row22);
    EXPECT_EQ(lineCount(), 2u);  // as the add booked it
  }
}

TEST_F(AutoJournal, ABookingAStopLeftPendingIsBookedAtTheNextStart) {
  const std::string debit = expectedLine(kReceivable, "02", "PHOTOCOPIES FOR BRIEF", 'D', 1500);
  createFile("qkjpnd01.dta",
             "P" + debit.substr(0, 81) + "00B " + mbf8(kReimbursed) + std::string(81, ' '));
  ASSERT_TRUE(run(kLeave, ledgerValues(true)).ended);
  EXPECT_EQ(gl("zjtrans.dta"),
            debit + expectedLine(kReimbursed, "02", "PHOTOCOPIES FOR BRIEF", 'C', 1500));
  EXPECT_EQ(pendingFile(), std::string(183, ' '));
  ASSERT_TRUE(run(kLeave, ledgerValues(true)).ended);
  EXPECT_EQ(lineCount(), 2u);
}

// A stop at every write of an add, then a start: the cost and both its lines with their
// postings, or none of them, never one line without the other or without its posting. Where
// the start cannot tell whether the stop came before or after the cost was linked (the one step
// between linking it and listing it), the journal screen asks, and booking there finishes it.
TEST_F(AutoJournal, AStopAtAnyWriteOfAnAddLosesNoLineAndPostsNothingTwice) {
  int booked = 0, none = 0, asked = 0;
  for (uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    SetUp();
    records::FaultyFileIo faulty;
    faulty.stopAfterWrite(n);
    records::setFileIo(&faulty);
    // Keys to spare for the error screen, wherever the stop comes.
    console::HarnessResult r = book(photocopies() + kEnter + kEnter);
    records::setFileIo(nullptr);
    if (!faulty.stopped()) break;
    ASSERT_TRUE(r.ended);
    console::HarnessResult start = run("", ledgerValues(true));
    if (start.row(1).find("< G/L JOURNAL ENTRY >") != std::string::npos) {
      ++asked;
      EXPECT_EQ(costRecords(), 1u);
      ASSERT_TRUE(run("Y" + kEnter + "Y" + kEnter + kLeave + kLeave, ledgerValues(true)).ended);
    }
    const uint64_t lines = lineCount();
    ASSERT_TRUE(lines == 0 || lines == 2) << lines;
    EXPECT_EQ(verificationEntries().size(), lines);
    EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), lines == 2 ? 1500 : 0);
    EXPECT_EQ(balance(recordOf(kReimbursed), 0, 5), lines == 2 ? 1500 : 0);
    if (lines == 2) {
      EXPECT_EQ(costRecords(), 1u);
      ++booked;
    } else {
      EXPECT_EQ(clientCostCount(0), 0);
      ++none;
    }
    EXPECT_TRUE(check().empty());
    TearDown();
  }
  EXPECT_GT(booked, 0);
  EXPECT_GT(none, 0);
  EXPECT_LE(asked, 1);
}

TEST_F(AutoJournal, ASaveAStopBrokeOffIsBookedDroppedOrAsked) {
  // Cost 1 of client 1001, saved by station 1 without the journal: its list names it.
  ASSERT_TRUE(run(photocopies() + kLeave, values()).ended);
  const std::string debit = expectedLine(kReceivable, "02", "PHOTOCOPIES FOR BRIEF", 'D', 1500);
  struct Case {
    const char* name;
    double clientRecord, lastBefore, listedBefore;
    uint64_t lines;
    bool asked;
  } cases[] = {
      {"listed and linked: booked", 1, 0, 0, 2, false},
      {"nothing linked after the last cost: dropped", 1, 1, 0, 0, false},
      {"linked but not listed: asked", 1, 0, 1, 0, true},
      {"the client's record holds another client: asked", 2, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeLedgerFiles();
    createFile("qkjpnd01.dta", "S" + debit.substr(0, 81) + "00B " + mbf8(kReimbursed) +
                                   mbf8(c.clientRecord) + mbf8(c.lastBefore) +
                                   mbf8(c.listedBefore) + cost(1).raw);
    console::HarnessResult r = run("", ledgerValues(true));
    EXPECT_EQ(r.row(1).find("< G/L JOURNAL ENTRY >") != std::string::npos, c.asked);
    EXPECT_EQ(lineCount(), c.lines);
    EXPECT_EQ(pendingFile()[0], c.asked ? 'P' : ' ');
  }
}

}  // namespace
}  // namespace gltest
