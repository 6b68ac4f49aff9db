/*
 * Carries an entry run from opening its files to its end, leaving what differs between programs to
 * virtual hooks. run calls start once and then loops: the client prompt fills client_, the
 * reference prompt decides whether there is something to edit, and editTransaction alternates
 * field loop and confirmation until a save or a return to the client prompt. trans_ holds the
 * record being edited and template_ the starting values of a new one, which a successful add
 * replaces. The counters in files_ end the run once a file is full.
 */
#include "apps/entry/entry_driver.h"

#include "apps/entry/confirmation.h"
#include "apps/entry/end_of_run.h"
#include "apps/entry/entry_save.h"
#include "apps/entry/maintenance_visit.h"
#include "apps/entry/screen_text.h"
#include "core/console/title_box.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"

namespace entry {
namespace {

constexpr int kPreparingPosition = 530;
constexpr int kClientTermPosition = 300;
constexpr int kReferenceLabelPosition = 500;
constexpr std::string_view kPreparingFiles = "...PREPARING FILES...";
constexpr std::string_view kReferenceLabel = "REFERENCE:";
constexpr int kMessageRow = 22;
constexpr std::string_view kChangeRefused =
    "FILES REORGANIZED MEANWHILE - CHANGE NOT SAVED - DEPRESS ANY KEY";
constexpr std::string_view kDeletionRefused =
    "FILES REORGANIZED MEANWHILE - DELETION NOT SAVED - DEPRESS ANY KEY";

std::string_view verificationPrefix(records::TransactionKind kind) {
  return kind == records::TransactionKind::kFee ? records::kFeeVerificationPrefix
                                                : records::kCostVerificationPrefix;
}

}  // namespace

EntryDriver::EntryDriver(console::Frame& frame, const EntryShape& shape, size_t transactionLength)
    : frame_(frame),
      shape_(shape),
      trans_(transactionLength),
      template_(transactionLength),
      prompt_(frame, files_.clients, shape.clientPrompt) {
  previousLines_ = blankLines();
  standardText_ = blankLines();
}

void EntryDriver::run() {
  start();
  for (;;) {
    if (!selectClient()) endEntryRun(frame_, files_);
    // The limits are tested just after an edit that ended in kSaved, because a save is what makes
    // the files grow. endEntryRun never returns, so the loop needs no other exit.
    if (referencePrompt() && editTransaction() == EditEnd::kSaved &&
        (files_.verificationFull() || files_.dataFull())) {
      endEntryRun(frame_, files_);
    }
  }
}

void EntryDriver::start() {
  screen_ = console::readFieldTable(shape_.fieldTable);
  adjustScreen();
  for (int f = shape_.firstDescField; f <= shape_.lastDescField; ++f) {
    screen_.value(f) = std::string(kDescriptionWidth, ' ');
    linePositions_.push_back(screen_.def(f).inputPosition);
  }
  dataPath_ = frame_.handover().dataPath();
  const std::string verification =
      records::verificationFileName(dataPath_, shape_.kind, frame_.stationSuffix());
  if (frame_.networkMode() == records::kNetworkFileLogging) {
    records::RecordFile created;
    created.open(verification, 1);
    created.close();
    records::markFilesShareable(
        "", dataPath_,
        records::stationFileName(verificationPrefix(shape_.kind), frame_.stationSuffix(), ".dta"));
  }
  // Has to come before files_.open, so that the counters read there include what a finished save
  // wrote.
  finishStoppedSaves(dataPath_, frame_.networkMode());
  openEarlyFiles();
  buildTemplate(template_);
  // Needs the template already built, and the number must reach prompt_ before run makes its first
  // choice; that choice then searches at once instead of asking.
  std::optional<double> resumed = resumeFromClientMaintenance(
      frame_, template_, records::scanFileName(dataPath_, shape_.kind, frame_.stationSuffix()));
  if (resumed) prompt_.resumeWith(*resumed);
  frame_.clearScreen();
  writeNormal(frame_, kPreparingPosition, kPreparingFiles);
  openTables();
  tcodes_.open(dataPath_);
  files_.open(dataPath_, shape_.kind, frame_.stationSuffix(), frame_.networkMode());
  if (files_.verificationFull() || files_.dataFull()) endEntryRun(frame_, files_);
}

void EntryDriver::drawClientScreen() {
  resetToTemplate();
  frame_.clearScreen();
  // The clear wiped the description lines; without this, showValue would take them for still shown
  // and skip drawing them.
  forgetShownLines();
  console::drawTitleBox(frame_, 100, 2, shape_.title);
  writeNormal(frame_, kClientTermPosition, frame_.handover().clientTerm() + ":");
  writeNormal(frame_, kReferenceLabelPosition, kReferenceLabel);
  console::drawLabels(frame_, screen_);
  writeNormal(frame_, kKeyHintPosition, kHintBrowse);
}

bool EntryDriver::selectClient() {
  ClientSelection choice = prompt_.choose([this] { drawClientScreen(); });
  switch (choice.choice) {
    case ClientChoice::kEndRun:
      return false;
    case ClientChoice::kAddClient:
      startClientMaintenance(frame_, trans_, choice.clientNumber, files_.scanName);
    case ClientChoice::kSelected:
      break;
  }
  auto master = files_.clients.master.buffer();
  // choose leaves the client in the master file's buffer; the copy keeps the entry independent of
  // later reads into it.
  std::copy_n(master.begin(), client_.size(), client_.begin());
  clientRecord_ = choice.record;
  reference_ = 0;
  clientSelected();
  return true;
}

EntryDriver::EditEnd EntryDriver::editTransaction() {
  int field = 1;
  for (;;) {
    if (fieldLoop(field) == LoopEnd::kClientSelection) return EditEnd::kClientSelection;
    int used = usedLineCount(descriptionLines());
    ConfirmAnswer answer = confirmEntry(frame_, mode_, criticalFieldChanged());
    if (answer == ConfirmAnswer::kYes) break;
    if (mode_ == EntryMode::kDelete) return EditEnd::kClientSelection;
    firstPass_ = false;
    // Backing up lands on the last used description line: with lastCheckedField 10 and 3 lines
    // used that is field 13, with none used field 10. This counts on the description fields
    // directly following the checked ones. N starts again at field 1.
    field = answer == ConfirmAnswer::kBackUp ? shape_.lastCheckedField + used : 1;
  }
  // A refused save also ends as kSaved; run then just tests the counters and prompts again.
  save();
  return EditEnd::kSaved;
}

bool EntryDriver::criticalFieldChanged() {
  return mode_ == EntryMode::kChange && loadedHold_ == 'U' &&
         (amount() != loadedAmount_ || billCode() != loadedBillCode_);
}

void EntryDriver::save() {
  std::span<std::string> lines = descriptionLines();
  int used = usedLineCount(lines);
  SaveRequest request;
  request.mode = mode_;
  request.transaction = trans_;
  request.record = transRecord_;
  request.loadedFrom = loadedFrom_;
  request.sequence = static_cast<double>(reference_);
  request.clientRecord = clientRecord_;
  request.clientNumber = client().clientNumber();
  if (mode_ == EntryMode::kAdd) {
    std::copy(lines.begin(), lines.end(), previousLines_.begin());
    previousTcode_ = tcode();
    request.lines = linesToStore(lines, used, standardText_);
  } else {
    request.lines.assign(lines.begin(), lines.begin() + used);
    request.oldLineRecords = lineRecords_;
  }
  beforeSave(request);
  SaveResult saved = saveTransaction(files_, frame_.networkMode(), request);
  // A device error retried during the save wrote its message over the screen.
  forgetShownLines();
  // Leaving here keeps template_ and lastSavedSequence_ as they were and skips afterSave.
  if (saved.refused) {
    refusedAfterReorganization();
    return;
  }
  if (mode_ == EntryMode::kAdd) template_ = trans_;
  lastSavedSequence_ = saved.sequence;
  afterSave(saved);
}

void EntryDriver::refusedAfterReorganization() {
  frame_.write(std::string(1, console::kBell));
  writeHighlight(frame_, kMessageRow * 100,
                 mode_ == EntryMode::kDelete ? kDeletionRefused : kChangeRefused);
  frame_.console().readKey();
  writeNormal(frame_, kMessageRow * 100, std::string(80, ' '));
}

void EntryDriver::placeStandardDescription(const records::TcodeRecord& code) {
  StandardDescription placed = standardDescription(tcodes_, code);
  std::span<std::string> lines = descriptionLines();
  // lines views the screen's own field values, so this copy changes what the field loop edits; the
  // loop below then shows it.
  std::copy(placed.lines.begin(), placed.lines.end(), lines.begin());
  if (mode_ == EntryMode::kAdd) standardText_ = placed.lines;
  hint_ = placed.hint;
  for (int f = shape_.firstDescField; f <= shape_.lastDescField; ++f) showValue(f);
}

}  // namespace entry
