#include "apps/fee/fee_entry.h"

#include "apps/entry/client_maintenance.h"
#include "apps/entry/confirmation.h"
#include "apps/entry/end_of_run.h"
#include "apps/entry/entry_save.h"
#include "apps/entry/screen_text.h"
#include "apps/fee/fee_layout.h"
#include "core/console/title_box.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "core/records/transaction_files.h"

namespace fee {
namespace {

// newTransactionTemplate as built at start.
void buildTemplate(std::span<uint8_t> rec, const std::string& today) {
  records::blankFill(rec);
  records::FeeTransactionView t(rec);
  t.setClientNumber(0);
  t.setTimekeeper("001");
  t.setTransDate(today);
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

}  // namespace

void runFeeEntry(console::Frame& frame) {
  FeeEntry entry(frame);
  entry.run();
}

FeeEntry::FeeEntry(console::Frame& frame)
    : frame_(frame), prompt_(frame, files_.clients, entry::kFeeClientPrompt) {
  previousLines_ = entry::blankLines();
  standardText_ = entry::blankLines();
}

void FeeEntry::run() {
  start();
  for (;;) {
    if (!selectClient()) entry::endEntryRun(frame_, files_);
    if (referencePrompt() && editTransaction() == EditEnd::kSaved &&
        (files_.verificationFull() || files_.dataFull())) {
      entry::endEntryRun(frame_, files_);
    }
  }
}

void FeeEntry::start() {
  screen_ = console::readFieldTable(kFeeFieldTable);
  screen_.def(kFieldTimekeeper).label = frame_.handover().timekeeperTerm();
  for (int f = kFirstDescField; f <= kLastDescField; ++f) {
    screen_.value(f) = std::string(entry::kDescriptionWidth, ' ');
    linePositions_.push_back(screen_.def(f).inputPosition);
  }
  shown_.resize(static_cast<size_t>(screen_.count()));
  const std::string dataPath = frame_.handover().dataPath();
  const std::string verification = records::verificationFileName(
      dataPath, records::TransactionKind::kFee, frame_.stationSuffix());
  if (frame_.networkMode() == records::kNetworkFileLogging) {
    records::RecordFile created;
    created.open(verification, 1);
    created.close();
    records::markFilesShareable(
        "", dataPath,
        records::stationFileName(records::kFeeVerificationPrefix, frame_.stationSuffix(), ".dta"));
  }
  tables_.openClientRates(dataPath);
  buildTemplate(template_, frame_.handover().todayDate());
  std::optional<double> resumed = entry::resumeFromClientMaintenance(
      frame_, template_,
      records::scanFileName(dataPath, records::TransactionKind::kFee, frame_.stationSuffix()));
  if (resumed) prompt_.resumeWith(*resumed);
  frame_.clearScreen();
  entry::writeNormal(frame_, kPreparingPosition, kPreparingFiles);
  tables_.openCodeTables(dataPath);
  tcodes_.open(dataPath);
  files_.open(dataPath, records::TransactionKind::kFee, frame_.stationSuffix());
  if (files_.verificationFull() || files_.dataFull()) entry::endEntryRun(frame_, files_);
}

void FeeEntry::drawClientScreen() {
  resetToTemplate();
  frame_.clearScreen();
  forgetShown(1, screen_.count());
  console::drawTitleBox(frame_, 100, 2, kTitle);
  entry::writeNormal(frame_, kClientTermPosition, frame_.handover().clientTerm() + ":");
  entry::writeNormal(frame_, kReferenceLabelPosition, kReferenceLabel);
  console::drawLabels(frame_, screen_);
  entry::writeNormal(frame_, entry::kKeyHintPosition, entry::kHintBrowse);
}

bool FeeEntry::selectClient() {
  entry::ClientSelection choice = prompt_.choose([this] { drawClientScreen(); });
  switch (choice.choice) {
    case entry::ClientChoice::kEndRun:
      return false;
    case entry::ClientChoice::kAddClient:
      entry::startClientMaintenance(frame_, trans_, choice.clientNumber, files_.scanName);
    case entry::ClientChoice::kSelected:
      break;
  }
  auto master = files_.clients.master.buffer();
  std::copy_n(master.begin(), client_.size(), client_.begin());
  clientRecord_ = choice.record;
  reference_ = 0;
  return true;
}

FeeEntry::EditEnd FeeEntry::editTransaction() {
  int field = kFieldTimekeeper;
  for (;;) {
    if (fieldLoop(field) == LoopEnd::kClientSelection) return EditEnd::kClientSelection;
    int used = entry::usedLineCount(descriptionLines());
    entry::ConfirmAnswer answer = entry::confirmEntry(frame_, mode_, criticalFieldChanged());
    if (answer == entry::ConfirmAnswer::kYes) break;
    if (mode_ == entry::EntryMode::kDelete) return EditEnd::kClientSelection;
    firstPass_ = false;
    field = answer == entry::ConfirmAnswer::kBackUp ? kFieldAmount + used : kFieldTimekeeper;
  }
  if (mode_ == entry::EntryMode::kAdd) useClientTimekeeper_ = false;
  save();
  return EditEnd::kSaved;
}

bool FeeEntry::criticalFieldChanged() {
  return mode_ == entry::EntryMode::kChange && loadedHold_ == 'U' &&
         (trans().amount() != loadedAmount_ || trans().billCode() != loadedBillCode_);
}

void FeeEntry::save() {
  std::span<std::string> lines = descriptionLines();
  int used = entry::usedLineCount(lines);
  entry::SaveRequest request;
  request.mode = mode_;
  request.transaction = trans_;
  request.record = transRecord_;
  request.sequence = static_cast<double>(reference_);
  request.clientRecord = clientRecord_;
  request.clientNumber = client().clientNumber();
  if (mode_ == entry::EntryMode::kAdd) {
    std::copy(lines.begin(), lines.end(), previousLines_.begin());
    previousTcode_ = trans().tcode();
    request.lines = entry::linesToStore(lines, used, standardText_);
  } else {
    request.lines.assign(lines.begin(), lines.begin() + used);
    request.oldLineRecords = lineRecords_;
  }
  entry::SaveResult saved = entry::saveTransaction(files_, frame_.networkMode(), request);
  if (mode_ == entry::EntryMode::kAdd) template_ = trans_;
  lastSavedSequence_ = saved.sequence;
}

}  // namespace fee
