/*
 * Sets up the cost screen on the entry driver and supplies the driver's hooks for files, the blank
 * record, loaded state, side texts and saving. The state kept when a record is loaded is what
 * later checks and beforeSave compare against. With the general-ledger interface on, journal_
 * exists and a new nonzero amount is recorded as pending in beforeSave, then booked in afterSave.
 * A change or deletion is not booked; it can only raise a note to correct the journal by hand.
 */
#include "apps/exp/cost_entry.h"

#include "apps/entry/screen_text.h"
#include "apps/exp/cost_layout.h"
#include "core/records/file_catalogue.h"
#include "core/records/general_ledger_layout.h"
#include "core/records/ledger_work_file.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"
#include "core/records/verification_file.h"

namespace cost {
namespace {

// These numbers follow the order of kCostFieldTable: 1 to 8 are checked, 9 to 20 are description
// lines. Moving a field there means moving it here.
const entry::EntryShape kCostShape{
    .title = kTitle,
    .fieldTable = kCostFieldTable,
    .kind = records::TransactionKind::kCost,
    .clientPrompt = entry::kCostClientPrompt,
    .dateField = kFieldDate,
    .holdField = kFieldHold,
    .lastCheckedField = kFieldAmount,
    .firstDescField = kFirstDescField,
    .lastDescField = kLastDescField,
    .messagePosition = kMessagePosition,
    .messageWidth = kMessageWidth,
};

// Creates a station work file empty when it is missing.
void createFile(const std::string& name, size_t length) {
  records::RecordFile file;
  file.open(name, length);
  file.close();
}

}  // namespace

void runCostEntry(console::Frame& frame) {
  CostEntry entry(frame);
  entry.run();
}

CostEntry::CostEntry(console::Frame& frame)
    : entry::EntryDriver(frame, kCostShape, records::kCostTransactionSize) {}

void CostEntry::openEarlyFiles() {
  // Without the interface journal_ stays empty, which beforeSave takes as nothing to book and no
  // note to show.
  if (!frame_.handover().glInterface()) return;
  if (frame_.networkMode() == records::kNetworkFileLogging) {
    createFile(frame_.fileIn(frame_.handover().glDataPath(), records::gl::kVerificationFileName),
               1);
    records::markFilesShareable("", frame_.handover().glDataPath(),
                                std::string(records::gl::kVerificationFileName));
  }
  journal_.emplace(frame_);
  journal_->start();
  // Settles what a stopped run left before this run records a pending booking of its own.
  resumePendingBooking();
}

void CostEntry::buildTemplate(std::span<uint8_t> rec) {
  records::blankFill(rec);
  records::CostTransactionView t(rec);
  t.setClientNumber(0);
  t.setTransDate(frame_.handover().todayDate());
  t.setBillCode('0');
  t.setRateCode('0');
  t.setTcode("  1");
  t.setTransType('0');
  t.setAmount(0);
  t.setHoldStatus('P');
  t.setSalesTaxCode('0');
  t.setNextTrans(0);
  t.setFirstDesc(0);
  t.setClientRecNo(0);
  t.setDeletedFlag(' ');
  t.setStatementNumberText("0000");
  t.setCostKind('E');
  t.setSource('B');
  t.setEnteredAmount(0);
}

void CostEntry::openTables() {
  const std::string suffix = frame_.stationSuffix();
  const std::string work = records::dataFileName(dataPath_, records::ledgerWorkFileName(suffix));
  createFile(records::scanFileName(dataPath_, records::TransactionKind::kCost, suffix),
             records::kCostRecordLength);
  createFile(work, records::kLedgerRecordLength);
  files_.workFiles = {work};
}

void CostEntry::clearAmounts() {
  trans().setAmount(0);
}

void CostEntry::clientSelected() {
  unitsHundredths_ = 100;
  // Without this the former client's balance would be shown and would limit the new client's
  // finance-charge credits.
  balance_.reset();
}

void CostEntry::newLoaded() {
  // A blank matches no real type or rate code, so the first ones accepted count as new and their
  // effects are applied.
  typeBefore_ = ' ';
  balanceDue_ = false;
  rateCodeBefore_ = ' ';
}

void CostEntry::storedLoaded() {
  loadedDate_ = trans().transDate();
  loadedTcode_ = codeBefore_;
  typeBefore_ = trans().transType();
  balanceDue_ = false;
  // Remembering the stored rate code protects the stored amount: a cost saved at 2000 under code 8
  // stays 2000 even if its transaction code now gives 2500.
  rateCodeBefore_ = trans().rateCode();
}

void CostEntry::repaintTexts() {
  checkTcode(CheckMode::kRepaint);
  showTypeTexts(CheckMode::kRepaint);
  showBillCodeTexts(CheckMode::kRepaint);
  showRateText(CheckMode::kRepaint);
  checkSalesTax(CheckMode::kRepaint);
  // Called directly because checkTcode returns in repaint mode before it reaches its type step.
  applyNewType(CheckMode::kRepaint);
}

void CostEntry::blankTexts() {
  checkSalesTax(CheckMode::kBlank);
  checkTcode(CheckMode::kBlank);
  showTypeTexts(CheckMode::kBlank);
  showBillCodeTexts(CheckMode::kBlank);
  showRateText(CheckMode::kBlank);
  entry::writeNormal(frame_, kUnitsLabelPosition, std::string(kTextWidth, ' '));
  entry::writeNormal(frame_, kBalanceRow, std::string(kBalanceRowWidth, ' '));
  showStatementField();
}

std::string_view CostEntry::sourceName(char letter) const {
  return cost::sourceName(letter);
}

void CostEntry::beforeSave(entry::SaveRequest& request) {
  if (mode_ == entry::EntryMode::kChange && trans().amount() != loadedAmount_) {
    trans().setEnteredAmount(trans().amount());
  }
  // Drops a booking left from an earlier save, so afterSave cannot run it for this one.
  booking_.reset();
  // A zero amount was never booked, so it needs no note. Changing 5000 to 6000 raises one;
  // changing only the hold status does not.
  ledgerNoteDue_ = journal_ && mode_ != entry::EntryMode::kAdd && loadedAmount_ != 0 &&
                   trans().source() == 'B' &&
                   (mode_ == entry::EntryMode::kDelete || trans().amount() != loadedAmount_ ||
                    trans().transDate() != loadedDate_ || codeBefore_ != loadedTcode_);
  if (mode_ != entry::EntryMode::kAdd || !journal_ || trans().amount() == 0) return;
  booking_ = journalTransaction();
  journal::PendingBooking pending;
  pending.debit = booking_->debit;
  pending.creditAccount = booking_->creditAccount;
  pending.clientRecord = request.clientRecord;
  // The last cost and the list count are taken before the save alters them; pendingWasSaved looks
  // for the transaction after that cost and at the next list entry.
  pending.lastBefore = client().lastCost();
  pending.verifiedBefore = records::verifyCount(files_.verification);
  std::copy(trans_.begin(), trans_.end(), pending.transaction.begin());
  // The client number goes in at offset 0, where pendingWasSaved compares it with the client's
  // record and with the saved transaction.
  records::setMbfDouble(pending.transaction, 0, request.clientNumber);
  journal_->recordPending(pending);
}

void CostEntry::afterSave(const entry::SaveResult& /*saved*/) {
  if (ledgerNoteDue_) {
    entry::writeHighlight(frame_, kLedgerNotePosition, kLedgerNote);
    frame_.console().readKey();
    entry::writeNormal(frame_, kLedgerNotePosition, std::string(kBalanceRowWidth, ' '));
  }
  if (!booking_) return;
  journal_->run(*booking_);
  booking_.reset();
}

}  // namespace cost
