// Bookings over ledger files written byte by byte: the exact bytes of an added line, its count
// and verification entry, the bytes other programs keep, changed lines, and a stop at every
// write of a booking leaving the ledger either as it was or fully booked once the redo log is
// finished.
#include "apps/journal/booking.h"
#include "apps/journal/journal_entry.h"

#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"

namespace gltest {
namespace {

using journal::Booking;
using journal::LineMode;
using records::gl::JournalLine;

// These tests drive Booking directly on the office's ledger files, with no screen between. The
// helpers open the files anew for each booking, so counts and balances come from disk and not from
// an earlier call.
class BookingTest : public LedgerOffice {
 protected:
  // Each call builds a new log object over the same file. Recovery after a stop therefore works
  // only from what reached the disk, as a restarted program would. The two roots tell the log
  // which directory the files of a booking stand in.
  records::RedoLog log() const {
    return records::RedoLog(path("gl/qxglredo.dta"),
                            {{journal::kLedgerRoot, path("gl/")}, {journal::kDataRoot, dir_}},
                            journal::bookingFileRecordLength);
  }
  // The side is set after the line is prepared, so the test decides it and not the preparation.
  // Amounts are in cents: 1500 is 15.00.
  static JournalLine lineOf(double account, char side, double cents) {
    JournalLine l = journal::prepareLine(account, "02", "061526", 1001, {8, 0, 8},
                                         "PHOTOCOPIES FOR BRIEF", cents);
    l.setSide(side);
    return l;
  }
  // Books the lines as one booking and returns their record numbers.
  std::vector<uint64_t> book(std::vector<JournalLine> lines) {
    // The files belong to this call. When a write throws, the exception passes through here and
    // the explicit close is skipped, so a caller that expects a stop must catch it.
    records::gl::LedgerFiles files(path("gl/"));
    files.open();
    Booking booking(files, periods);
    std::vector<uint64_t> records;
    // Record numbers start at 1, so 0 marks a refused line and fails a comparison with the
    // expected numbers.
    for (JournalLine& l : lines) records.push_back(booking.postLine(l, LineMode::kAdd).value_or(0));
    records::RedoLog redo = log();
    // postLine gathers the lines and commit carries them out through the redo log, so both lines
    // stand or fall as one booking.
    booking.commit(redo);
    files.close();
    return records;
  }
  // Every ledger file's bytes.
  std::vector<std::string> ledger() const {
    // The fixed order lets two snapshots be compared as whole vectors. The redo log is left out
    // because its bytes may differ where the ledger's agree.
    std::vector<std::string> all;
    for (const char* f : {"zjmstr1.dta", "zjtrans.key", "zjtrans.dta", "zjver01.dta"}) {
      all.push_back(gl(f));
    }
    return all;
  }

  records::gl::FiscalPeriods periods = *records::gl::fiscalPeriods("0526", " 1");
};

TEST_F(BookingTest, AnAddedLineItsCountAndItsVerificationEntry) {
  EXPECT_EQ(book({lineOf(kReceivable, 'D', 1500), lineOf(kReimbursed, 'C', 1500)}),
            (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(gl("zjtrans.dta"),
            expectedLine(kReceivable, "02", "PHOTOCOPIES FOR BRIEF", 'D', 1500) +
                expectedLine(kReimbursed, "02", "PHOTOCOPIES FOR BRIEF", 'C', 1500));
  // The count is eight characters, right-aligned. The 120 bytes behind it are not the booking's
  // and must survive the rewrite.
  EXPECT_EQ(gl("zjtrans.key"), "       2" + std::string(120, 'k'));
  // After an eight-character count and one further byte come entries of nine bytes: the line
  // number as an eight-byte MBF value, then a mark, '1' for an added line.
  EXPECT_EQ(gl("zjver01.dta"),
            "       2v" + officebytes::mbf8(1) + "1" + officebytes::mbf8(2) + "1");
  // June is period 5; a balance account carries it to the current period, here the same.
  EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), 1500);
  EXPECT_EQ(balance(recordOf(kReimbursed), 0, 5), 1500);  // a credit on a credit account
  const std::string master = gl("zjmstr1.dta");
  // A booking may change only the balances of a 430-byte account record. They start at 46 and take
  // 36 times 8 bytes, so they end at 334; the bytes checked here lie on either side.
  for (uint64_t r = 1; r <= accounts_.size(); ++r) {
    const std::string rec = officebytes::recordOf(master, 430, r);
    EXPECT_EQ(rec.substr(42, 4), "KEEP");
    EXPECT_EQ(rec.substr(334), std::string(96, 'x'));
  }
}

TEST_F(BookingTest, ChangedLines) {
  book({lineOf(kReceivable, 'D', 1500)});
  struct Case {
    const char* name;
    double account;
    double cents;
    double receivableAfter, cashAfter;
  } cases[] = {
      {"description only: no posting", kReceivable, 1500, 1500, 0},
      {"amount", kReceivable, 2000, 2000, 0},
      {"account and amount", kCash, 2500, 0, 2500},
  };
  // Adding the line already wrote one entry. Every change appends another, even one that posts
  // nothing.
  uint64_t verifications = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records::gl::LedgerFiles files(path("gl/"));
    files.open();
    // The line as it stands on file must be read before the change, because its old account and
    // amount are what has to be taken back.
    const JournalLine old = files.readLine(1);
    JournalLine changed = old;
    changed.setDescription(c.name);
    changed.setAccount(c.account);
    changed.setAmount(c.cents);
    Booking booking(files, periods);
    ASSERT_EQ(booking.postLine(changed, LineMode::kChange, 1, &old), 1u);
    records::RedoLog redo = log();
    booking.commit(redo);
    files.close();
    EXPECT_EQ(lineCount(), 1u);
    EXPECT_EQ(feetest::trimmed(line(1).description()), c.name);
    EXPECT_EQ(balance(recordOf(kReceivable), 0, 5), c.receivableAfter);
    EXPECT_EQ(balance(recordOf(kCash), 0, 5), c.cashAfter);
    ++verifications;
    ASSERT_EQ(verificationEntries().size(), verifications);
    EXPECT_EQ(verificationEntries().back(), std::make_pair(uint64_t{1}, '2'));
  }
}

TEST_F(BookingTest, AnAccountNoLongerOnFileBooksNothing) {
  records::gl::LedgerFiles files(path("gl/"));
  files.open();
  Booking booking(files, periods);
  JournalLine l = lineOf(kClosed, 'D', 100);
  // The refusal comes as an empty optional, before anything is gathered, so the booking stays
  // empty.
  EXPECT_FALSE(booking.postLine(l, LineMode::kAdd));
  EXPECT_TRUE(booking.empty());
}

TEST_F(BookingTest, AStopAtAnyWriteLeavesNothingOrTheWholeBookingOnceFinished) {
  const std::vector<std::string> before = ledger();
  book({lineOf(kReceivable, 'D', 1500), lineOf(kReimbursed, 'C', 1500)});
  const std::vector<std::string> after = ledger();
  int stoppedBefore = 0, stoppedAfter = 0;
  // Each round lets the stop come one write later. The loop ends at the first round whose booking
  // runs through, so no count of writes is fixed here.
  for (uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    // Ledger and redo log both go back to the start, or a log left by the previous round could be
    // replayed into this one.
    writeLedgerFiles();
    std::filesystem::remove(path("gl/qxglredo.dta"));
    records::FaultyFileIo faulty;
    faulty.stopAfterWrite(n);
    records::setFileIo(&faulty);
    bool stopped = false;
    try {
      book({lineOf(kReceivable, 'D', 1500), lineOf(kReimbursed, 'C', 1500)});
    } catch (const records::IoError&) {
      stopped = true;
    }
    // The normal file access must return before recovery, which has to write, and before the
    // faulty object goes out of scope at the end of the round.
    records::setFileIo(nullptr);
    if (!stopped) break;
    const bool finished = log().recover();
    const std::vector<std::string> now = ledger();
    EXPECT_TRUE(now == before || now == after);
    ++(now == before ? stoppedBefore : stoppedAfter);
    // recover tells whether it finished a booking. If it did, the ledger must be the booked one;
    // if not, the stop came before the log was complete or after its work was done.
    if (finished) {
      EXPECT_EQ(now, after);
    }
    // A second recovery must find nothing to do, or a booking could be applied twice.
    EXPECT_FALSE(log().recover());
  }
  // Both outcomes must have occurred, otherwise the either-or check above could pass without
  // testing one of them.
  EXPECT_GT(stoppedBefore, 0);
  EXPECT_GT(stoppedAfter, 0);
}

}  // namespace
}  // namespace gltest
