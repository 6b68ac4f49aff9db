// One booking into the general ledger: the journal lines, their postings into the account
// balances, the journal count and the verification entries that belong together, gathered in
// memory and then written all or nothing through the redo log. A booking runs under lock 3 with
// the ledger files open and their counts read under the lock (see ledger_lock.h).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/records/gl_files.h"
#include "core/records/gl_fiscal_periods.h"
#include "core/records/record_redo_log.h"

namespace journal {

enum class LineMode { kAdd, kChange };

// The root letters of the redo log: the ledger's directory and the billing data directory.
inline constexpr char kLedgerRoot = 'G';
inline constexpr char kDataRoot = 'D';

class Booking {
 public:
  Booking(records::gl::LedgerFiles& files, const records::gl::FiscalPeriods& periods);

  // Posts a line: in change mode (record, as read: old) the old posting is reversed first when
  // the date, amount, side or account changed; the amount goes into the account's balances, the
  // account code into the line, and the line, the count and a verification entry are written.
  // An added line gets source "B", mark "N" and the record after the count. Returns the line's
  // record number; nothing (and nothing gathered) when an account is no longer on file.
  std::optional<uint64_t> postLine(records::gl::JournalLine& line, LineMode mode,
                                   uint64_t record = 0,
                                   const records::gl::JournalLine* old = nullptr);
  // Gathers a further whole-record write to be made with the booking.
  void add(records::RecordWrite write);
  // Drops everything gathered: nothing of the booking is written.
  void discard() { writes_.clear(); }
  // Writes everything gathered, all or nothing.
  void commit(records::RedoLog& log);
  bool empty() const { return writes_.empty(); }

 private:
  struct AccountAt {
    uint64_t record;
    records::gl::AccountRecord account;
  };
  std::optional<AccountAt> account(double number);
  void post(AccountAt& at, const std::string& date, char side, double cents);
  void put(std::string_view name, uint64_t record, std::span<const uint8_t> bytes);
  const records::RecordWrite* gathered(std::string_view name, uint64_t record) const;
  // Record 1 of a count file with the count stored, the rest as it is.
  void putCount(records::RecordFile& file, std::string_view name, size_t width, uint64_t count);

  records::gl::LedgerFiles& files_;
  const records::gl::FiscalPeriods& periods_;
  uint64_t lineCount_;
  uint64_t verificationCount_;
  std::vector<records::RecordWrite> writes_;
};

}  // namespace journal
