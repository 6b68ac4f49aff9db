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
#include "core/records/pending_booking.h"
#include "core/records/record_redo_log.h"

namespace journal {

using namespace records::pending_booking;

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
  LedgerDesk(console::Frame& frame, const records::gl::FiscalPeriods& periods);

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
  const records::gl::FiscalPeriods& periods_;
};

}  // namespace journal
