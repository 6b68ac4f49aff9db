/*
 * Turns a typed or browsed reference number into the entry on the screen. referencePrompt loops
 * until a reference loads or the user backs out: a typed number or Esc goes through load, which
 * picks loadNew or loadStored, while F3 and F4 call browseTransaction and then loadStored
 * directly. Both loaders set the driver's mode, record links, cursor hint and loaded values
 * afresh. The found record travels in the transaction file's buffer, so no other read of that file
 * may come between the search and loadStored.
 */
#include <cstdio>

#include "apps/entry/entry_driver.h"
#include "apps/entry/screen_text.h"
#include "core/records/code_tables.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"

namespace entry {
namespace {

constexpr int kReferencePosition = 513;
constexpr int kReferenceWidth = 5;
constexpr int kLoadMessagePosition = 520;
constexpr int kLoadMessageWidth = 57;
constexpr int kSourceNameWidth = 13;
constexpr std::string_view kNotOnFile = "NOT ON FILE";
constexpr std::string_view kDeleted = "DELETED     ";
constexpr std::string_view kSourceLabel = "Source: ";

// Keeps the last five digits so that the text fits the field: 42 gives "00042", 123456 gives
// "23456".
std::string fiveDigits(uint64_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%05llu", static_cast<unsigned long long>(n % 100000));
  return text;
}

}  // namespace

// Returns false when the user moves left past the start of the field, true once an entry is
// loaded. A failed lookup rings the bell and asks again.
bool EntryDriver::referencePrompt() {
  for (;;) {
    writeNormal(frame_, kKeyHintPosition, kHintBrowse);
    console::EditRequest request;
    request.position = kReferencePosition;
    request.type = "N";
    request.width = kReferenceWidth;
    request.value = fiveDigits(reference_);
    request.allowNavigation = true;
    request.allowEscape = true;
    console::EditResult result = console::editField(frame_, request);
    LoadStatus status;
    switch (result.ending) {
      case console::EditEnding::EndLeftPastStart:
        return false;
      case console::EditEnding::EndEscape:
        // The Esc is used up here as a request for the last saved reference; a lastSavedSequence_
        // of 0 makes load start a new entry.
        frame_.escapeRequested = 0;
        status = load(static_cast<uint64_t>(lastSavedSequence_));
        break;
      case console::EditEnding::EndAdvance:
      case console::EditEnding::EndBackUp: {
        // With reference_ at 0, browsing starts from the last saved one: after saving 12, F4 looks
        // from 13 up and F3 from 11 down.
        uint64_t from = reference_ == 0 ? static_cast<uint64_t>(lastSavedSequence_) : reference_;
        FoundTransaction found = browseTransaction(
            files_.transactions, client(), from, result.ending == console::EditEnding::EndAdvance);
        showLoadMessage(found.status);
        if (found.status != LoadStatus::kLoaded) {
          // Keeping the number reached lets the next key go on from there: F4 at the last of 20
          // leaves 21, and F3 then looks from 20 down.
          reference_ = found.sequence;
          frame_.write(std::string(1, console::kBell));
          continue;
        }
        loadStored(found.record, found.sequence);
        repaint();
        warnFileSpace();
        // A browsed entry is only shown; the prompt comes up again with its number, and entering
        // that number loads it through load.
        continue;
      }
      default: {
        uint64_t n = static_cast<uint64_t>(result.number);
        // One past the client's count means a new entry, as that is the number loadNew shows: with
        // 20 on file, 21 becomes 0, while 22 is looked up and not found.
        if (static_cast<double>(n) == records::transactionCount(client(), shape_.kind) + 1) n = 0;
        status = load(n);
        break;
      }
    }
    showLoadMessage(status);
    if (status != LoadStatus::kLoaded) {
      frame_.write(std::string(1, console::kBell));
      continue;
    }
    // A new entry was already drawn by showBlank inside loadNew; painting it here would show the
    // template's values in the blank fields.
    if (mode_ == EntryMode::kChange) repaint();
    warnFileSpace();
    return true;
  }
}

LoadStatus EntryDriver::load(uint64_t reference) {
  if (reference == 0) {
    loadNew();
    return LoadStatus::kLoaded;
  }
  FoundTransaction found = findTransaction(files_.transactions, client(), reference);
  if (found.status == LoadStatus::kLoaded) {
    loadStored(found.record, reference);
  } else {
    // After a failed lookup mode_ and transRecord_ still belong to the entry loaded before, which
    // is why referencePrompt asks again instead of going on.
    reference_ = reference;
    if (found.status == LoadStatus::kDeleted) resetToTemplate();
  }
  return found.status;
}

void EntryDriver::resetToTemplate() {
  trans_ = template_;
  clearAmounts();
  std::span<std::string> lines = descriptionLines();
  std::fill(lines.begin(), lines.end(), std::string(kDescriptionWidth, ' '));
}

void EntryDriver::loadNew() {
  mode_ = EntryMode::kAdd;
  // The number is provisional: a save takes the sequence that appendTransaction returns.
  reference_ = static_cast<uint64_t>(records::transactionCount(client(), shape_.kind)) + 1;
  writeHighlight(frame_, kReferencePosition, fiveDigits(reference_));
  resetToTemplate();
  transRecord_ = 0;
  lineRecords_.clear();
  standardText_ = blankLines();
  loadedAmount_ = 0;
  loadedBillCode_ = ' ';
  loadedHold_ = ' ';
  codeBefore_ = 0;
  hint_ = CursorHint{};
  hintedField_ = 0;
  firstPass_ = true;
  embedUsed_ = false;
  newLoaded();
  for (int f = 1; f <= screen_.count(); ++f) screen_.value(f) = valueFromRecord(f);
  showBlank();
}

void EntryDriver::loadStored(uint64_t record, uint64_t reference) {
  mode_ = EntryMode::kChange;
  reference_ = reference;
  transRecord_ = record;
  // A record number is good only for the file it was read from; writeUnderLock compares this kind
  // of identity before it writes a change or deletion.
  loadedFrom_ = files_.transactions.transactions.identity();
  auto stored = files_.transactions.transactions.buffer();
  std::copy_n(stored.begin(), trans_.size(), trans_.begin());
  lineRecords_.clear();
  std::span<std::string> lines = descriptionLines();
  std::fill(lines.begin(), lines.end(), std::string(kDescriptionWidth, ' '));
  std::vector<records::StoredLine> storedLines =
      records::readLines(files_.transactions, firstDesc());
  for (size_t i = 0; i < storedLines.size(); ++i) {
    lines[i] = storedLines[i].text;
    lineRecords_.push_back(storedLines[i].record);
  }
  hint_ = CursorHint{};
  int code = static_cast<int>(records::parseNumberText(tcode()));
  // No stored lines can mean that linesToStore dropped them because they matched the standard
  // text, so that text is fetched again for a known code.
  if (firstDesc() == 0 && code >= 1 && code <= frame_.handover().tcodeCount()) {
    // The code's standard text, placed as the code field places it, with its cursor hint.
    records::TcodeRecord standard = records::readTcode(tcodes_.codes, code);
    StandardDescription placed = standardDescription(tcodes_, standard);
    std::copy(placed.lines.begin(), placed.lines.end(), lines.begin());
    hint_ = placed.hint;
  }
  loadedAmount_ = amount();
  loadedBillCode_ = billCode();
  loadedHold_ = holdStatus();
  codeBefore_ = code;
  hintedField_ = 0;
  firstPass_ = false;
  embedUsed_ = false;
  storedLoaded();
  for (int f = 1; f <= shape_.lastCheckedField; ++f) screen_.value(f) = valueFromRecord(f);
}

void EntryDriver::showLoadMessage(LoadStatus status) {
  std::string_view message = status == LoadStatus::kNotOnFile ? kNotOnFile
                             : status == LoadStatus::kDeleted ? kDeleted
                                                              : std::string_view();
  // Padding to the full width wipes the message of the lookup before; kLoaded writes blanks alone.
  writeHighlight(frame_, kLoadMessagePosition, padded(message, kLoadMessageWidth));
}

void EntryDriver::warnFileSpace() {
  const uint64_t limit = records::kMaxTransactionRecords;
  if (files_.transactionRecords < limit - records::kRecordsLeftWarning) return;
  frame_.positionCursor(kMessageLine);
  frame_.selectNormalBlink();
  frame_.write("WARNING");
  frame_.selectNormal();
  // The min keeps the unsigned subtraction from wrapping to a huge number once the file holds more
  // than the limit; the warning then says 0.
  double left = static_cast<double>(limit - std::min(limit, files_.transactionRecords));
  frame_.write(" - FILE SPACE FOR ONLY" + blankedNumber(left) + " MORE RECORD(S) REMAINING.");
}

void EntryDriver::repaint() {
  writeHighlight(frame_, kReferencePosition, fiveDigits(reference_));
  for (int f = 1; f <= shape_.lastCheckedField; ++f) screen_.value(f) = valueFromRecord(f);
  for (int f = 1; f <= screen_.count(); ++f) showValue(f);
  std::string_view name = sourceName(source());
  if (!name.empty()) sourceName_ = std::string(name);
  // This shares its screen position with the load message, so repaint must come after
  // showLoadMessage, which would otherwise blank the source name.
  writeNormal(frame_, kLoadMessagePosition,
              std::string(kSourceLabel) + padded(sourceName_, kSourceNameWidth));
  repaintTexts();
}

// Blanks the checked fields on the screen only; screen_ keeps the values loadNew gave them. The
// description fields are shown with their values.
void EntryDriver::showBlank() {
  for (int f = 1; f <= shape_.lastCheckedField; ++f) {
    const console::FieldDef& def = screen_.def(f);
    int width = def.type == "M" ? 8 : console::wholeWidth(def.width);
    writeNormal(frame_, def.inputPosition, std::string(width, ' '));
  }
  for (int f = shape_.firstDescField; f <= shape_.lastDescField; ++f) showValue(f);
  blankTexts();
}

}  // namespace entry
