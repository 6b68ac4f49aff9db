/*
 * Compares the general-ledger files with one another and appends a line of text to the caller's
 * vector for each disagreement found. Pending bookings are looked for first; the ledger checks
 * follow only where the journal count file exists. One LedgerChecker holds the open files for a
 * single run, and its passes build on each other: the counts pass sets lineCount_, the key pass
 * fills accounts_, and the balance pass needs both. Balances are posted again in memory from the
 * journal lines and only then compared with the stored ones.
 */
#include "tools/qkcheck/check_general_ledger.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "core/records/client_key.h"
#include "core/records/field_store.h"
#include "core/records/general_ledger_layout.h"
#include "core/records/gl_posting.h"
#include "core/records/pending_booking.h"
#include "core/records/record_file.h"
#include "core/records/record_redo_log.h"

namespace qkcheck {
namespace {

using namespace records::gl;
using records::RecordFile;

std::string num(uint64_t v) {
  return std::to_string(v);
}

// Prints an amount rounded to a whole number and without an exponent. Text longer than the buffer
// is cut by snprintf, so an absurdly large balance from a damaged record gives a shortened number.
std::string cents(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

// Serves one run over one directory. File names are appended directly to dir_, so it must be empty
// or end in a slash, and the caller's findings vector must outlive the object.
class LedgerChecker {
 public:
  LedgerChecker(const std::string& dir, std::vector<std::string>& findings)
      : dir_(dir), findings_(findings) {}

  void run(bool balancesFromJournal) {
    // The single & evaluates all five calls, so two missing files give two findings; && would stop
    // at the first one.
    const bool present = open(key_, kAccountKeyFileName, kAccountKeyRecordLength) &
                         open(master_, kAccountFileName, kAccountRecordLength) &
                         open(count_, kJournalCountFileName, kJournalCountRecordLength) &
                         open(lines_, kJournalLineFileName, kJournalLineRecordLength) &
                         open(verification_, kVerificationFileName, kVerificationRecordLength);
    if (!present) return;
    const bool countsSound = checkCounts();
    checkKey();
    checkRedoLog();
    if (countsSound && balancesFromJournal) checkBalances();
  }

 private:
  void finding(const std::string& text) { findings_.push_back(text); }
  // Opens a file that is there (a check creates none); false and a finding when it is not.
  bool open(RecordFile& f, std::string_view name, size_t length) {
    const std::string full = dir_ + std::string(name);
    if (!records::fileExists(full)) {
      finding(std::string(name) + ": missing beside " + std::string(kJournalCountFileName));
      return false;
    }
    f.open(full, length);
    return true;
  }
  // Takes the count from the start of record 1. A file without records counts as zero, as it has
  // no record 1 to read.
  uint64_t countOf(RecordFile& f, size_t width) {
    if (f.physicalCount() == 0) return 0;
    f.read(1);
    return records::countField(f.buffer(), 0, width);
  }

  // Sets lineCount_, the upper limit for line numbers here and in checkBalances. Returns false as
  // soon as one finding was made, whether in the journal or in the verification entries.
  bool checkCounts() {
    lineCount_ = countOf(count_, kJournalCountWidth);
    const uint64_t lines = lines_.physicalCount();
    bool sound = true;
    if (lineCount_ > lines) {
      finding(std::string(kJournalCountFileName) + ": " + num(lineCount_) +
              " journal lines counted, " + num(lines) + " in " + std::string(kJournalLineFileName));
      sound = false;
    }
    const uint64_t entries = countOf(verification_, kVerificationCountWidth);
    // Entry k is record k + 1, behind the count record, so 3 entries need 4 records. The max lets
    // an empty file with 0 entries pass: 0 + 1 is not above 1. On a finding the method returns at
    // once, as the loop below would read past the end.
    if (entries + 1 > std::max<uint64_t>(verification_.physicalCount(), 1)) {
      finding(std::string(kVerificationFileName) + ": " + num(entries) + " entries counted, " +
              num(verification_.physicalCount()) + " records");
      return false;
    }
    for (uint64_t k = 1; k <= entries; ++k) {
      verification_.read(k + 1);
      const uint64_t line = records::getLink(verification_.buffer(), kVerificationLineOffset);
      const char change = static_cast<char>(verification_.buffer()[kVerificationChangeOffset]);
      // The limit is the counted lines, not the size of the journal file: a physical line beyond
      // the count is no valid target.
      if (line < 1 || line > lineCount_ || (change != '1' && change != '2')) {
        finding(std::string(kVerificationFileName) + ": entry " + num(k) + " names line " +
                num(line) + " of " + num(lineCount_) + " with mark '" + std::string(1, change) +
                "'");
        sound = false;
      }
    }
    return sound;
  }

  void checkKey() {
    const uint64_t count = countOf(key_, kAccountKeyCountWidth);
    // Tests the record that the last entry needs before any entry is read; if it is past the end,
    // the walk is given up after one finding.
    if (count > 0 && records::keySlot(count).record > key_.physicalCount()) {
      finding(std::string(kAccountKeyFileName) + ": " + num(count) + " entries past the end");
      return;
    }
    records::KeyCursor key(key_);
    double previous = 0;
    for (uint64_t i = 1; i <= count; ++i) {
      const AccountEntry e = accountEntry(key, i);
      const std::string where = std::string(kAccountKeyFileName) + ": entry " + num(i);
      // Numbers must rise strictly, so a repeated account is reported too. The previous number
      // moves on even after a fault: 10, 50, 20, 30 gives one finding, at 20.
      if (i > 1 && e.number <= previous) finding(where + " is out of account order");
      previous = e.number;
      const uint64_t record = e.masterRecord();
      if (record < 1 || record > master_.physicalCount()) {
        finding(where + " names record " + num(record) + " of " + num(master_.physicalCount()) +
                " accounts");
        continue;
      }
      // A heading has its record number checked but not its account number, and adds nothing to
      // accounts_, where checkBalances looks up the accounts of the lines.
      if (e.isHeading()) continue;
      master_.read(record);
      const AccountRecord a(master_.buffer());
      if (a.accountNumber() != e.number) finding(where + " and its account disagree");
      accounts_[e.number] = record;
    }
  }

  // A booking a stop broke off, which the next station to take lock 3 finishes.
  void checkRedoLog() {
    const std::string redo = dir_ + std::string(records::pending_booking::kRedoLogName);
    if (records::fileExists(redo)) {
      RecordFile log;
      log.open(redo, records::kRedoRecordLength);
      log.read(1);
      // Only the state byte of record 1 decides: a log that is present in another state gives no
      // finding.
      if (log.buffer()[records::kRedoStateOffset] == records::kRedoPending) {
        finding(std::string(records::pending_booking::kRedoLogName) +
                ": a booking broken off by a stop (the next QXEXP start finishes it)");
      }
    }
  }

  // Every account's balances posted again from zero by the journal's lines.
  void checkBalances() {
    RecordFile control;
    // The control file is opened only here, so its absence is a finding only when the balances are
    // asked for.
    if (!open(control, kControlFileName, kControlRecordLength)) return;
    control.read(1);
    const std::optional<records::gl::FiscalPeriods> periods = records::gl::fiscalPeriods(
        records::getText(control.buffer(), kLastClosedMonthOffset, kLastClosedMonthWidth),
        records::getText(control.buffer(), kFiscalFirstMonthOffset, kFiscalFirstMonthWidth));
    if (!periods) {
      finding(std::string(kControlFileName) + ": no fiscal periods");
      return;
    }
    // Keyed by master record, with all accounts in memory at once, so the journal can be read a
    // single time in its own order, whatever accounts its lines name.
    std::map<uint64_t, AccountRecord> posted;
    for (const auto& [number, record] : accounts_) {
      master_.read(record);
      AccountRecord a(master_.buffer());
      for (int y = 0; y < kYearBlocks; ++y) {
        for (int p = 0; p < kPeriodsPerYear; ++p) a.setBalance(y, p, 0);
      }
      posted[record] = a;
    }
    for (uint64_t n = 1; n <= lineCount_; ++n) {
      lines_.read(n);
      const JournalLine l(lines_.buffer());
      auto account = accounts_.find(l.account());
      if (account == accounts_.end()) {
        finding(std::string(kJournalLineFileName) + ": line " + num(n) +
                " names an account not on file");
        continue;
      }
      // The record is already in posted, which was filled from the same accounts_, so the
      // subscript finds an entry and does not add one.
      records::gl::postAmount(posted[account->second], *periods, l.date(), l.side(), l.amount());
    }
    for (const auto& [record, expected] : posted) {
      master_.read(record);
      const AccountRecord stored(master_.buffer());
      for (int y = 0; y < kYearBlocks; ++y) {
        for (int p = 0; p < kPeriodsPerYear; ++p) {
          // Balances are sums of doubles, and the margin absorbs tiny rounding differences. A
          // stored 500 against a posted 501 differs by 1 and is still reported.
          if (std::fabs(stored.balance(y, p) - expected.balance(y, p)) > 0.001) {
            finding(std::string(kAccountFileName) + ": account record " + num(record) + " year " +
                    num(static_cast<uint64_t>(y)) + " period " + num(static_cast<uint64_t>(p)) +
                    " holds " + cents(stored.balance(y, p)) + ", its lines post " +
                    cents(expected.balance(y, p)));
          }
        }
      }
    }
  }

  std::string dir_;
  std::vector<std::string>& findings_;
  RecordFile key_, master_, count_, lines_, verification_;
  uint64_t lineCount_ = 0;
  std::map<double, uint64_t> accounts_;  // account number: master record
};

// The stations' pending bookings in the data directory: transactions a stop left unbooked.
void checkPendingBookings(const std::string& dir, std::vector<std::string>& findings) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // A search by rfind limited to position 0 can match only at the start of the name, which makes
    // this a prefix test; it respects upper and lower case.
    if (name.rfind(records::pending_booking::kPendingPrefix, 0) != 0) continue;
    RecordFile pending;
    pending.open(entry.path().string(), records::pending_booking::kPendingRecordLength);
    pending.read(1);
    const char state =
        static_cast<char>(pending.buffer()[records::pending_booking::kPendingStateOffset]);
    if (state == records::pending_booking::kPendingSaved ||
        state == records::pending_booking::kPendingSaving) {
      findings.push_back(name + ": a transaction not booked yet (the station's next QXEXP " +
                         "start books it)");
    }
  }
}

}  // namespace

void checkGeneralLedger(const std::string& dir, bool balancesFromJournal,
                        std::vector<std::string>& findings) {
  const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  // An empty prefix means the current directory, which the directory iterator needs spelled as a
  // dot. This runs before the test below so that pending bookings are reported even where there is
  // no ledger.
  checkPendingBookings(prefix.empty() ? "." : prefix, findings);
  if (!records::fileExists(prefix + std::string(kJournalCountFileName))) return;
  LedgerChecker(prefix, findings).run(balancesFromJournal);
}

}  // namespace qkcheck
