/*
 * Opens the ledger files, books lines into them and keeps the station's record of a booking in
 * progress. Ledger work runs under one lock, and the redo log is recovered before anything else is
 * done. A booking is first gathered in memory and then committed through that log. The pending
 * record lives in a file of its own, outside the lock, so that a later run can find what a stop
 * left behind.
 */
#include "apps/journal/ledger_desk.h"

#include <algorithm>

#include "apps/entry/screen_text.h"
#include "apps/journal/journal_layout.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"

namespace journal {

using records::gl::FiscalPeriods;

// The log takes its name and its ledger root from files_, so files_ has to be initialised before
// log_.
LedgerDesk::LedgerDesk(console::Frame& frame, const FiscalPeriods& periods)
    : frame_(frame),
      files_(frame.fileIn(frame.handover().glDataPath(), "")),
      log_(files_.fileName(kRedoLogName),
           {{kLedgerRoot, files_.prefix()}, {kDataRoot, frame.dataFile("")}}),
      pendingName_(records::stationFileName(kPendingPrefix, frame.stationSuffix(), ".dta")),
      periods_(periods) {}

// Recovery comes before the work, so the work does not start on a commit that was broken off. If
// either throws, the locks are released before the exception travels on.
template <typename F>
void LedgerDesk::underLock(F work) {
  const int network = frame_.networkMode();
  records::acquireLock(records::kLockLedgerData, network);
  try {
    log_.recover();
    work();
  } catch (...) {
    records::releaseAllLocks();
    throw;
  }
  records::releaseLock(records::kLockLedgerData, network);
}

void LedgerDesk::open() {
  const bool network = frame_.networkMode() > 0;
  if (network) entry::writeNormal(frame_, kMessagePosition, kWaiting);
  underLock([this] { files_.open(); });
  // Thirty blanks cover the 28 characters of the waiting text.
  if (network) entry::writeNormal(frame_, kMessagePosition, std::string(kNameWidth, ' '));
}

void LedgerDesk::book(const std::function<void(Booking&)>& gather) {
  underLock([&] {
    // On a network other stations may have added lines since the last look, so the counts are
    // reopened there before lines are gathered.
    if (frame_.networkMode() > 0) {
      files_.reopenCounts();
    } else {
      files_.readCounts();
    }
    Booking booking(files_, periods_);
    gather(booking);
    // An exception in gather skips the commit. The counts are read again afterwards because the
    // commit may have added lines.
    booking.commit(log_);
    files_.readCounts();
  });
}

std::optional<PendingBooking> LedgerDesk::pending() {
  const std::string name = frame_.dataFile(pendingName_);
  if (!records::fileExists(name)) return std::nullopt;
  records::RecordFile file;
  file.open(name, kPendingRecordLength);
  file.read(1);
  std::span<const uint8_t> rec = file.buffer();
  std::optional<PendingBooking> p;
  const char state = static_cast<char>(rec[kPendingStateOffset]);
  // A record in neither state, such as a blanked one, counts as nothing pending, just like a
  // missing file.
  if (state == kPendingSaving || state == kPendingSaved) {
    p.emplace();
    p->state = state;
    p->debit = records::gl::JournalLine(rec.subspan(kPendingLineOffset));
    p->creditAccount = records::getMbfDouble(rec, kPendingCreditOffset);
    p->clientRecord = records::getLink(rec, kPendingClientOffset);
    p->lastBefore = records::getLink(rec, kPendingLastOffset);
    p->verifiedBefore = records::getLink(rec, kPendingVerifiedOffset);
    std::copy_n(rec.begin() + kPendingTransactionOffset, kPendingTransactionWidth,
                p->transaction.begin());
  }
  file.close();
  return p;
}

void LedgerDesk::setPending(const PendingBooking& p) {
  records::RecordFile file;
  file.open(frame_.dataFile(pendingName_), kPendingRecordLength);
  std::span<uint8_t> rec = file.buffer();
  rec[kPendingStateOffset] = static_cast<uint8_t>(p.state);
  p.debit.copyTo(rec.subspan(kPendingLineOffset));
  records::setMbfDouble(rec, kPendingCreditOffset, p.creditAccount);
  records::setLink(rec, kPendingClientOffset, p.clientRecord);
  records::setLink(rec, kPendingLastOffset, p.lastBefore);
  records::setLink(rec, kPendingVerifiedOffset, p.verifiedBefore);
  std::copy(p.transaction.begin(), p.transaction.end(), rec.begin() + kPendingTransactionOffset);
  file.write(1);
  // Forced out before returning, since the caller relies on this record surviving a stop.
  file.sync();
  file.close();
}

// The same blank record that clearPending writes, but handed back as a write, so a booking can
// commit it together with its lines.
records::RecordWrite LedgerDesk::clearPendingWrite() const {
  return {kDataRoot, pendingName_, 1, std::vector<uint8_t>(kPendingRecordLength, ' ')};
}

void LedgerDesk::clearPending() {
  records::RecordFile file;
  file.open(frame_.dataFile(pendingName_), kPendingRecordLength);
  records::blankFill(file.buffer());
  file.write(1);
  file.sync();
  file.close();
}

}  // namespace journal
