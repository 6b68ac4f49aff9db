/*
 * Books the journal lines of a billing transaction, a debit and its matching credit, either
 * automatically or through a screen. run first records the transaction as pending, then tries
 * autoBook; if that is off or refuses, it offers the debit for editing, then the credit, and then
 * lines by record number until the batch ends. The pending mark is removed in the same booking as
 * the first line written, or at the end if none was. Totals per transaction, group and batch
 * decide when the credit is due and whether the batch may end.
 */
#include "apps/journal/journal_entry.h"

#include <cmath>
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/journal/journal_layout.h"
#include "core/records/error_sink.h"
#include "core/records/record_file.h"

namespace journal {

using records::gl::FiscalPeriods;
using records::gl::fiscalPeriods;

namespace {

using records::gl::JournalLine;

constexpr int kLocationControlFile = 1520;

}  // namespace

// Divides cents by 100 and right-aligns the result in 11 places, so 123456 becomes 1234.56 with
// four spaces before it.
std::string amountText(double cents) {
  char text[64];
  std::snprintf(text, sizeof text, "%11.2f", cents / 100);
  return text;
}

JournalLine prepareLine(double account, const std::string& journalNumber, const std::string& date,
                        double clientNumber, const console::ClientNumberLayout& layout,
                        const std::string& description, double amount) {
  JournalLine line;
  line.setAccount(account);
  line.setJournalText(journalNumber);
  line.setDate(date);
  char reference[64];
  std::snprintf(reference, sizeof reference, "%12.*f", layout.decimals, clientNumber);
  line.setReference(entry::padded(reference, records::gl::kLineReferenceWidth));
  line.setCheckNumber(0);
  line.setDescription(description.substr(0, records::gl::kLineDescriptionWidth));
  line.setSide('D');
  line.setAmount(amount);
  // This value stands only until Booking::postLine replaces it with the code of the account posted
  // to.
  line.setAccountCode("00");
  line.setSource(records::gl::kBillingSource);
  return line;
}

JournalEntry::JournalEntry(console::Frame& frame)
    : frame_(frame), desk_(frame, periods_), screen_(console::readFieldTable(kJournalFieldTable)) {
  const console::ClientNumberLayout& layout = frame.accountLayout();
  // The width carries the decimals in its tenths: a layout of 8 places with 2 decimals gives 8.2.
  screen_.def(kFieldAccount).width = layout.width + 0.1 * layout.decimals;
  autoJournal_ = frame.handover().glAutoJournal();
  requireBalance_ = frame.handover().glRequireBalance();
}

void JournalEntry::start() {
  const std::string control =
      frame_.fileIn(frame_.handover().glDataPath(), records::gl::kControlFileName);
  if (!records::fileExists(control)) {
    records::errorSink().ioFailure(records::kErrFileNotFound, kLocationControlFile, control);
  }
  records::RecordFile file;
  file.open(control, records::gl::kControlRecordLength, kLocationControlFile);
  file.read(1);
  std::optional<FiscalPeriods> periods =
      fiscalPeriods(records::getText(file.buffer(), records::gl::kLastClosedMonthOffset,
                                     records::gl::kLastClosedMonthWidth),
                    records::getText(file.buffer(), records::gl::kFiscalFirstMonthOffset,
                                     records::gl::kFiscalFirstMonthWidth));
  file.close();
  if (!periods) records::reportDamagedFile(kLocationControlFile, control + ": months not readable");
  periods_ = *periods;
  desk_.open();
  // Lines up to this count existed before the run, and addToTotals uses it to leave changes to
  // them out of the batch.
  linesAtStart_ = desk_.files().lineCount();
  desk_.close();
}

void JournalEntry::recordPending(const PendingBooking& p) {
  pending_ = p;
  desk_.setPending(p);
}

void JournalEntry::resume(const PendingBooking& p, bool askFirst) {
  pending_ = p;
  JournalTransaction t;
  t.debit = p.debit;
  t.creditAccount = p.creditAccount;
  t.amount = p.debit.amount();
  // A screen opened by askFirst is no failed check: the setting stays as it was.
  const bool autoJournal = autoJournal_;
  if (askFirst) autoJournal_ = false;
  run(t);
  if (askFirst) autoJournal_ = autoJournal;
}

void JournalEntry::run(const JournalTransaction& t) {
  tx_ = t;
  txTotals_ = {};
  if (!pending_) pending_ = PendingBooking{.debit = t.debit, .creditAccount = t.creditAccount};
  // The pending state is handed to the desk before any line is written, so a run that stops early
  // leaves a trace of the transaction.
  pending_->state = kPendingSaved;
  desk_.setPending(*pending_);
  pending_.reset();
  pendingCleared_ = false;
  std::optional<JournalLine> pending = t.debit;
  desk_.open();
  line_ = t.debit;
  if (autoJournal_) {
    autoFailure_ = autoBook();
    if (autoFailure_.empty()) {
      desk_.close();
      return;
    }
  }
  // Once automatic booking is off or has been refused, it stays off for later transactions too,
  // unless resume puts the setting back.
  autoJournal_ = false;
  for (;;) {
    const Outcome outcome = pending ? editPending(*pending) : editByRecordNumber();
    if (outcome == Outcome::kBatchEnded) break;
    pending.reset();
    if (outcome == Outcome::kWritten && creditDue()) {
      // The credit starts from the last line written, so a date or description corrected on the
      // debit carries over to it.
      JournalLine credit = template_;
      credit.setAccount(tx_.creditAccount);
      credit.setSide('C');
      credit.setAmount(tx_.amount);
      pending = credit;
    }
    desk_.close();
    desk_.open();
  }
  desk_.close();
  if (!pendingCleared_) desk_.clearPending();
}

std::string_view JournalEntry::autoBook() {
  mode_ = LineMode::kAdd;
  switch (firstFailingField(CheckStyle::kPrepared)) {
    case kFieldAccount:
      return kDebitRefused;
    case kFieldJournal:
      return kJournalRefused;
    case kFieldDate:
      return kDateRefused;
    default:
      break;
  }
  // The credit differs from the debit only in account and side, so just its account is checked.
  // checkAccount works on line_, which is why the account is swapped in and the debit restored
  // before any return.
  line_.setAccount(tx_.creditAccount);
  const bool creditFound = checkAccount(CheckStyle::kPrepared);
  line_ = tx_.debit;
  if (!creditFound) return kCreditRefused;
  entry::writeNormal(frame_, kMessagePosition, kCreating);
  JournalLine debit = tx_.debit;
  JournalLine credit = tx_.debit;
  credit.setAccount(tx_.creditAccount);
  credit.setSide('C');
  bool written = false;
  desk_.book([&](Booking& booking) {
    written = booking.postLine(debit, LineMode::kAdd) && booking.postLine(credit, LineMode::kAdd);
    // The two lines are one booking: a debit whose credit cannot be written is not kept.
    if (!written) return booking.discard();
    booking.add(desk_.clearPendingWrite());
  });
  if (!written) return kChartChanged;
  pendingCleared_ = true;
  // Both lines were posted without passing through addToTotals, so the batch totals are raised
  // here directly.
  batch_.debit += tx_.amount;
  batch_.credit += tx_.amount;
  template_ = credit;
  return {};
}

// True once the debits added equal the transaction amount and no credit has been entered. For
// 25000, a debit of 20000 is not enough, but a further 5000 makes the credit due.
bool JournalEntry::creditDue() const {
  return txTotals_.debit == tx_.amount && txTotals_.credit == 0;
}

JournalEntry::Outcome JournalEntry::editPending(const JournalLine& line) {
  mode_ = LineMode::kAdd;
  record_ = 0;
  line_ = line;
  template_ = line;
  preparedLine_ = true;
  const int failing = firstFailingField(CheckStyle::kPrepared);
  paint();
  // The reason for the refusal is shown once and then cleared, so the credit that follows does not
  // repeat it.
  if (!autoFailure_.empty()) {
    message(kAutoFailurePosition, std::string(kAutoNotMade) + std::string(autoFailure_), false);
    autoFailure_ = {};
  }
  return editFields(failing);
}

JournalEntry::Outcome JournalEntry::editByRecordNumber() {
  paint();
  for (;;) {
    std::optional<uint64_t> record = askRecordNumber();
    if (!record) {
      if (endBatch()) return Outcome::kBatchEnded;
      continue;
    }
    preparedLine_ = false;
    if (*record == 0) {
      mode_ = LineMode::kAdd;
      record_ = 0;
      line_ = template_;
    } else {
      mode_ = LineMode::kChange;
      record_ = *record;
      line_ = desk_.files().readLine(record_);
      // The line as read is kept because postLine needs it to reverse the old posting and
      // addToTotals to take the old amount out.
      old_ = line_;
    }
    showLine();
    const Outcome outcome = editFields(kFieldAccount);
    if (outcome != Outcome::kNothingWritten) return outcome;
    paint();
  }
}

bool JournalEntry::endBatch() {
  // Amounts are doubles, so the balance is tested against a tolerance and not for equality.
  if (requireBalance_ && std::fabs(batch_.debit - batch_.credit) > kCentsTolerance) {
    message(kMessagePosition, kUnbalanced);
    return false;
  }
  return true;
}

void JournalEntry::addToTotals() {
  // A line written before this run is outside the batch.
  if (mode_ == LineMode::kChange && record_ <= linesAtStart_) return;
  // A changed line first gives up its old amount: turning a debit of 10000 into a credit takes
  // 10000 off the debits and adds it to the credits below.
  if (mode_ == LineMode::kChange) {
    Totals& g = group_;
    Totals& b = batch_;
    (old_.side() == 'D' ? g.debit : g.credit) -= old_.amount();
    (old_.side() == 'D' ? b.debit : b.credit) -= old_.amount();
  }
  if (mode_ == LineMode::kAdd) {
    const double check = line_.checkNumber();
    // Added lines belong to one group while their check number stays the same or, without a check
    // number, their reference. The group totals restart before the first line of a new group is
    // added.
    const bool newGroup = check > 0 ? check != groupCheck_ : line_.reference() != groupReference_;
    if (newGroup) group_ = {};
    groupCheck_ = check;
    groupReference_ = line_.reference();
    (line_.side() == 'D' ? txTotals_.debit : txTotals_.credit) += line_.amount();
  }
  (line_.side() == 'D' ? group_.debit : group_.credit) += line_.amount();
  (line_.side() == 'D' ? batch_.debit : batch_.credit) += line_.amount();
}

bool JournalEntry::writeLine() {
  std::optional<uint64_t> written;
  desk_.book([&](Booking& booking) {
    written = booking.postLine(line_, mode_, record_, mode_ == LineMode::kChange ? &old_ : nullptr);
    // Only the first successful booking carries the clearing write, so the pending mark disappears
    // exactly when a line is on file. If the booking fails, pendingCleared_ stays false and a
    // later line takes the write along.
    if (written && !pendingCleared_) booking.add(desk_.clearPendingWrite());
  });
  if (!written) return false;
  pendingCleared_ = true;
  record_ = *written;
  template_ = line_;
  return true;
}

}  // namespace journal
