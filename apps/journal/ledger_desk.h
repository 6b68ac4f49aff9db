// Where the journal meets the ledger's files: the six files in glDataPath, lock 3 around every
// write, the redo log that makes each booking all or nothing (a booking a stop broke off is
// finished by the next station that takes the lock), and the station's pending booking.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "apps/journal/booking.h"
#include "core/console/frame.h"
#include "core/records/gl_files.h"
#include "core/records/record_redo_log.h"

namespace journal {

inline constexpr std::string_view kRedoLogName = "qxglredo.dta";

// A new transaction to be booked, kept in the station's pending file qkjpndNN.dta (in
// dataPath) from just before the transaction is saved until its booking is written: what a
// stop in between leaves for the station's next run to book. While the state is "S" the save
// may or may not have happened; the station's verification list, the saved transaction's bytes
// and its client's last transaction before the save tell the next run which.
inline constexpr std::string_view kPendingPrefix = "qkjpnd";
inline constexpr size_t kPendingTransactionWidth = 65;
// OFFSET WIDTH DESCRIPTION
//      0     1 state: "S" being saved, "P" saved, blank none
//      1    85 the prepared debit line, in the layout of zjtrans.dta
//     86     8 the credit account, MbfDouble
//     94     8 the client's record number, MbfDouble
//    102     8 the client's last transaction before the save, MbfDouble
//    110     8 the entries of the station's verification list before the save, MbfDouble
//    118    65 the transaction as it is saved
inline constexpr size_t kPendingStateOffset = 0, kPendingLineOffset = 1, kPendingCreditOffset = 86;
inline constexpr size_t kPendingClientOffset = 94, kPendingLastOffset = 102;
inline constexpr size_t kPendingVerifiedOffset = 110;
inline constexpr size_t kPendingTransactionOffset = 118;
inline constexpr size_t kPendingRecordLength = 183;
static_assert(kPendingTransactionOffset + kPendingTransactionWidth == kPendingRecordLength);
inline constexpr char kPendingSaving = 'S', kPendingSaved = 'P';

struct PendingBooking {
  char state = kPendingSaving;
  records::gl::JournalLine debit;
  double creditAccount = 0;
  uint64_t clientRecord = 0;
  uint64_t lastBefore = 0;
  uint64_t verifiedBefore = 0;
  std::array<uint8_t, kPendingTransactionWidth> transaction{};
};

class LedgerDesk {
 public:
  // periods: the run's fiscal periods, which the postings of every booking use.
  LedgerDesk(console::Frame& frame, const FiscalPeriods& periods);

  records::gl::LedgerFiles& files() { return files_; }
  // Opens the six files: on a network under lock 3, with "WAITING...KVR FILE IS LOCKED" shown
  // while it is taken, and any broken-off booking finished first.
  void open();
  void close() { files_.close(); }
  // Runs gather under lock 3 with the counts read again, then writes what it gathered all or
  // nothing; the lock is given up on every way out.
  void book(const std::function<void(Booking&)>& gather);

  std::optional<PendingBooking> pending();
  void setPending(const PendingBooking& p);
  void clearPending();
  // The write that clears the pending file, made with the booking that books it.
  records::RecordWrite clearPendingWrite() const;

 private:
  // Runs work under lock 3 after finishing a broken-off booking.
  template <typename F>
  void underLock(F work);

  console::Frame& frame_;
  records::gl::LedgerFiles files_;
  records::RedoLog log_;
  std::string pendingName_;
  const FiscalPeriods& periods_;
};

}  // namespace journal
