/*
 * Collects the record writes of a ledger booking in memory and hands them to the redo log
 * together. postLine builds the line, balance, count and verification writes; put keeps one
 * version of each ledger record, and account and putCount read that version back before turning to
 * the files. Several lines can therefore build on each other before commit.
 */
#include "apps/journal/booking.h"

#include <algorithm>

#include "core/records/client_key.h"
#include "core/records/field_store.h"
#include "core/records/gl_posting.h"

namespace journal {

using namespace records::gl;

// The counts are copied once and advanced in memory, so a second line in the same booking gets the
// next record number.
Booking::Booking(LedgerFiles& files, const FiscalPeriods& periods)
    : files_(files),
      periods_(periods),
      lineCount_(files.lineCount()),
      verificationCount_(files.verificationCount()) {}

const records::RecordWrite* Booking::gathered(std::string_view name, uint64_t record) const {
  auto it = std::find_if(writes_.begin(), writes_.end(), [&](const records::RecordWrite& w) {
    return w.root == kLedgerRoot && w.name == name && w.record == record;
  });
  return it == writes_.end() ? nullptr : &*it;
}

void Booking::put(std::string_view name, uint64_t record, std::span<const uint8_t> bytes) {
  records::RecordWrite w{kLedgerRoot, std::string(name), record, {bytes.begin(), bytes.end()}};
  auto it = std::find_if(writes_.begin(), writes_.end(), [&](const records::RecordWrite& o) {
    return o.root == w.root && o.name == w.name && o.record == w.record;
  });
  if (it != writes_.end()) {
    *it = std::move(w);
  } else {
    writes_.push_back(std::move(w));
  }
}

void Booking::add(records::RecordWrite write) {
  writes_.push_back(std::move(write));
}

std::optional<Booking::AccountAt> Booking::account(double number) {
  AccountLookup found = files_.findAccount(number);
  if (found.status != AccountStatus::kFound) return std::nullopt;
  // A balance already changed in this booking must be taken from the gathered write. If debit and
  // credit hit the same account, reading the file again would lose the first posting.
  if (const records::RecordWrite* w = gathered(kAccountFileName, found.record)) {
    return AccountAt{found.record, AccountRecord(w->bytes)};
  }
  return AccountAt{found.record, found.account};
}

void Booking::post(AccountAt& at, const std::string& date, char side, double cents) {
  postAmount(at.account, periods_, date, side, cents);
  put(kAccountFileName, at.record, at.account.bytes());
}

void Booking::putCount(records::RecordFile& file, std::string_view name, size_t width,
                       uint64_t count) {
  std::vector<uint8_t> first;
  if (const records::RecordWrite* w = gathered(name, 1)) {
    first = w->bytes;
  } else {
    file.read(1);
    first.assign(file.buffer().begin(), file.buffer().end());
  }
  records::storeCount(first, 0, width, count);
  put(name, 1, first);
}

std::optional<uint64_t> Booking::postLine(JournalLine& line, LineMode mode, uint64_t record,
                                          const JournalLine* old) {
  const bool reverse = mode == LineMode::kChange && old != nullptr &&
                       (line.date() != old->date() || line.amount() != old->amount() ||
                        line.side() != old->side() || line.account() != old->account());
  // Both accounts are looked up before anything is gathered, so a missing one cannot leave a
  // reversal without its new posting.
  if (reverse && !account(old->account())) return std::nullopt;
  if (!account(line.account())) return std::nullopt;
  if (reverse) {
    std::optional<AccountAt> was = account(old->account());
    post(*was, old->date(), old->side(), -old->amount());
  }
  // The account is fetched only after the reversal has been put. Raising a line from 10000 to
  // 12000 on one account thus posts -10000 and then 12000, a net 2000.
  std::optional<AccountAt> to = account(line.account());
  if (reverse || mode == LineMode::kAdd) post(*to, line.date(), line.side(), line.amount());
  line.setAccountCode(to->account.accountCodeText());
  if (mode == LineMode::kAdd) {
    line.setSource(kBillingSource);
    line.setAdded(kAddedMark);
    record = ++lineCount_;
    putCount(files_.journalCount(), kJournalCountFileName, kJournalCountWidth, lineCount_);
  }
  put(kJournalLineFileName, record, line.bytes());
  ++verificationCount_;
  putCount(files_.verification(), kVerificationFileName, kVerificationCountWidth,
           verificationCount_);
  std::vector<uint8_t> entry(kVerificationRecordLength, ' ');
  records::setLink(entry, kVerificationLineOffset, record);
  entry[kVerificationChangeOffset] =
      static_cast<uint8_t>(mode == LineMode::kAdd ? kVerificationAdded : kVerificationChanged);
  // Record 1 holds the count, so entry 1 goes to record 2 and entry n to record n + 1.
  put(kVerificationFileName, verificationCount_ + 1, entry);
  return record;
}

void Booking::commit(records::RedoLog& log) {
  if (!writes_.empty()) log.commit(writes_);
  writes_.clear();
}

}  // namespace journal
