// Booking a transaction in the general ledger (a debit and a credit line with their postings,
// the line count and two verification entries, all or nothing through the redo log) against
// the same record writes made directly with one sync at the end, as a release of the lock does,
// measured in the same run. Prints the ratio.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "apps/journal/booking.h"
#include "apps/journal/journal_entry.h"
#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "core/records/field_store.h"
#include "core/records/general_ledger_layout.h"
#include "core/records/record_file.h"

namespace {

using namespace records::gl;

constexpr double kDebitAccount = 1200, kCreditAccount = 4100;
constexpr int kBookings = 200;
constexpr int kRounds = 5;

// A ledger of two accounts; the other files are made empty when they are first opened.
void writeLedger(const std::string& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  records::RecordFile master, key;
  master.open(dir + std::string(kAccountFileName), kAccountRecordLength);
  key.open(dir + std::string(kAccountKeyFileName), kAccountKeyRecordLength);
  records::blankFill(key.buffer());
  records::storeNumber(key.buffer(), kAccountKeyCountOffset, kAccountKeyCountWidth, 2);
  key.write(1);
  records::blankFill(key.buffer());
  for (int i = 0; i < 2; ++i) {
    AccountRecord a;
    a.setAccountNumber(i == 0 ? kDebitAccount : kCreditAccount);
    a.setAccountCode(1);
    a.setAccountClass(i == 0 ? 'B' : 'I');
    a.setNormalSide(i == 0 ? 'D' : 'C');
    for (int y = 0; y < kYearBlocks; ++y) {
      for (int p = 0; p < kPeriodsPerYear; ++p) a.setBalance(y, p, 0);
    }
    a.copyTo(master.buffer());
    master.write(static_cast<uint64_t>(i + 1));
    const size_t at = kAccountEntryWidth * static_cast<size_t>(i);
    records::setMbfDouble(key.buffer(), at + kAccountEntryNumberOffset, a.accountNumber());
    records::setMbfDouble(key.buffer(), at + kAccountEntryRecordOffset, i + 1);
  }
  key.write(2);
}

JournalLine lineOf(double account, char side) {
  JournalLine l =
      journal::prepareLine(account, "01", "061526", 1001, {8, 0, 8}, "PHOTOCOPIES", 1500);
  l.setSide(side);
  return l;
}

// kBookings bookings of a debit and a credit through the redo log.
double timeBooking(const std::string& dir, const records::gl::FiscalPeriods& periods) {
  writeLedger(dir);
  LedgerFiles files(dir);
  files.open();
  records::RedoLog log(dir + "qxglredo.dta", {{journal::kLedgerRoot, dir}},
                       journal::bookingFileRecordLength);
  const double seconds = benchsupport::bestOf(1, [&] {
    for (int n = 0; n < kBookings; ++n) {
      files.readCounts();
      journal::Booking booking(files, periods);
      JournalLine debit = lineOf(kDebitAccount, 'D'), credit = lineOf(kCreditAccount, 'C');
      booking.postLine(debit, journal::LineMode::kAdd);
      booking.postLine(credit, journal::LineMode::kAdd);
      booking.commit(log);
    }
  });
  files.close();
  return seconds / kBookings;
}

// The same eight record writes of each booking made in place, then one sync of the four files.
double timeDirectWrite(const std::string& dir) {
  writeLedger(dir);
  LedgerFiles files(dir);
  files.open();
  records::RecordFile master, journal;
  master.open(dir + std::string(kAccountFileName), kAccountRecordLength);
  journal.open(dir + std::string(kJournalLineFileName), kJournalLineRecordLength);
  records::RecordFile& count = files.journalCount();
  records::RecordFile& verification = files.verification();
  const double seconds = benchsupport::bestOf(1, [&] {
    for (int n = 0; n < kBookings; ++n) {
      for (uint64_t r : {1, 2}) {
        master.read(r);
        master.write(r);
      }
      journal.write(static_cast<uint64_t>(2 * n + 1));
      journal.write(static_cast<uint64_t>(2 * n + 2));
      count.read(1);
      count.write(1);
      verification.write(static_cast<uint64_t>(2 * n + 2));
      verification.write(static_cast<uint64_t>(2 * n + 3));
      verification.write(1);
      records::RecordFile::syncAll();
    }
  });
  journal.close();
  master.close();
  files.close();
  return seconds / kBookings;
}

// The best of kRounds of each, taken in turn, every round on a fresh ledger.
std::pair<double, double> timeBoth(const std::string& root,
                                   const records::gl::FiscalPeriods& periods) {
  double booking = 1e9, direct = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    booking = std::min(booking, timeBooking(root + "booked/", periods));
    direct = std::min(direct, timeDirectWrite(root + "direct/"));
  }
  return {booking, direct};
}

}  // namespace

int main() {
  const benchsupport::BenchDir bench("bench_booking");
  const std::string root = bench.path() + "/";
  const records::gl::FiscalPeriods periods = *records::gl::fiscalPeriods("0526", "01");
  const auto [booking, direct] = timeBoth(root, periods);
  std::printf(
      "ledger booking of two lines (best of %d): %.1f us, the same writes made directly and synced "
      "once "
      "%.1f us: ratio %.2f\n",
      kRounds, booking * 1e6, direct * 1e6, booking / direct);
  records::gl::LedgerFiles check(root + "booked/");
  check.open();
  const bool sound = check.lineCount() == 2 * kBookings;
  check.close();
  return sound ? 0 : 1;
}
