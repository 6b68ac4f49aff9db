/*
 * Supplies the fee-specific parts of the shared entry driver: the shape of the screen, the blank
 * record for new fees, the files and the texts beside the fields. runFeeEntry builds one FeeEntry
 * and hands control to run of the base class. The members work on one record buffer, seen through
 * trans(), and on a remembered rate code, hours and rate that serve to tell whether a later entry
 * changes anything.
 */
#include "apps/fee/fee_entry.h"

#include "apps/entry/screen_text.h"
#include "apps/fee/fee_layout.h"
#include "core/records/transaction_files.h"

namespace fee {
namespace {

const entry::EntryShape kFeeShape{
    .title = kTitle,
    .fieldTable = kFeeFieldTable,
    .kind = records::TransactionKind::kFee,
    .clientPrompt = entry::kFeeClientPrompt,
    .dateField = kFieldDate,
    .holdField = kFieldHold,
    .lastCheckedField = kFieldAmount,
    .firstDescField = kFirstDescField,
    .lastDescField = kLastDescField,
    .messagePosition = entry::kMessageLine,
    .messageWidth = kMessageWidth,
};

}  // namespace

void runFeeEntry(console::Frame& frame) {
  FeeEntry entry(frame);
  entry.run();
}

FeeEntry::FeeEntry(console::Frame& frame)
    : entry::EntryDriver(frame, kFeeShape, records::kFeeTransactionSize) {}

void FeeEntry::buildTemplate(std::span<uint8_t> rec) {
  // Blanks the whole record first, since the setters below fill only their own fields.
  records::blankFill(rec);
  records::FeeTransactionView t(rec);
  t.setClientNumber(0);
  t.setTimekeeper("001");
  t.setTransDate(frame_.handover().todayDate());
  t.setBillCode('0');
  t.setRateCode('0');
  t.setTcode("  1");
  t.setTransType('0');
  t.setHours(0);
  t.setAmount(0);
  t.setHoldStatus('P');
  t.setSalesTaxCode('0');
  t.setRate(0);
  t.setCategory("  1");
  t.setNextTrans(0);
  t.setFirstDesc(0);
  t.setClientRecNo(0);
  t.setDeletedFlag(' ');
  t.setSource('B');
}

void FeeEntry::adjustScreen() {
  screen_.def(kFieldTimekeeper).label = frame_.handover().timekeeperTerm();
}

void FeeEntry::openEarlyFiles() {
  tables_.openClientRates(dataPath_);
}

void FeeEntry::openTables() {
  tables_.openCodeTables(dataPath_);
}

void FeeEntry::clearAmounts() {
  trans().setHours(0);
  trans().setAmount(0);
}

// Expects the template in the record and the client chosen. Rate code -1 matches no digit, so the
// rate counts as not yet determined.
void FeeEntry::newLoaded() {
  trans().setCategory(client().clientCategoryText());
  if (useClientTimekeeper_) trans().setTimekeeper(client().primaryTimekeeperText());
  rateCodeOfRate_ = -1;
  amountHours_ = 0;
  amountRate_ = 0;
  effectiveCode_ = trans().rateCode() - '0';
}

// Takes the stored values as the last computed ones: rate code '3' gives 3 in both code members,
// so an untouched fee shows no change.
void FeeEntry::storedLoaded() {
  rateCodeOfRate_ = trans().rateCode() - '0';
  amountHours_ = trans().hours();
  amountRate_ = trans().rate();
  effectiveCode_ = rateCodeOfRate_;
}

void FeeEntry::repaintTexts() {
  checkTimekeeper(CheckMode::kRepaint);
  checkCategory(CheckMode::kRepaint);
  checkTcode(CheckMode::kRepaint);
  entry::writeNormal(frame_, kTypeNamePosition, entry::transTypeName(trans().transType()));
  showBillCodeTexts(CheckMode::kRepaint);
  // The source of the rate as it stands (the rate code as loaded, or as last determined), not
  // worked out again from today's files.
  showRateSource(CheckMode::kRepaint);
  checkSalesTax(CheckMode::kRepaint);
}

void FeeEntry::blankTexts() {
  checkTimekeeper(CheckMode::kBlank);
  checkCategory(CheckMode::kBlank);
  checkSalesTax(CheckMode::kBlank);
  checkTcode(CheckMode::kBlank);
  entry::writeNormal(frame_, kTypeNamePosition, std::string(kTextWidth, ' '));
  showBillCodeTexts(CheckMode::kBlank);
  showRateSource(CheckMode::kBlank);
}

std::string_view FeeEntry::sourceName(char letter) const {
  // The fee:: qualifier is needed, as the bare name would find this member and call itself without
  // end.
  return fee::sourceName(letter);
}

void FeeEntry::beforeSave(entry::SaveRequest& /*request*/) {
  // From the first added fee's save on, newLoaded no longer takes the client's primary timekeeper
  // and leaves the one already in the record.
  if (mode_ == entry::EntryMode::kAdd) useClientTimekeeper_ = false;
}

}  // namespace fee
