/*
 * Drives the editing of one transaction, field by field. fieldLoop loads a field's value, lets the
 * editor work on it, and hands the result to afterCheckedField or afterDescriptionLine, which name
 * the next field or return nothing when the entry is ready to confirm. Checked fields must pass
 * fieldCheck before they are stored; description lines live in the screen's values. Member state
 * links the steps: hint_ says where the cursor is to start in the description, checkFailed_ that a
 * message area needs erasing, and shownLines_ what is already drawn.
 */
#include "apps/entry/entry_driver.h"
#include "apps/entry/screen_text.h"
#include "core/console/dates.h"
#include "core/records/code_tables.h"

namespace entry {
namespace {

using console::EditEnding;

constexpr std::string_view kCodeNotOnFile = "** NOT ON FILE **";

}  // namespace

// Returns the code entered or, when browsing, the first one in that direction the screen takes.
// Leaving the range 1 to count ends the search, also for a browse that skipped every code on its
// way. On failure the reason is left in message_, the text fieldCheck writes.
std::optional<EntryDriver::FoundCode> EntryDriver::lookUpCode(int field, CheckMode mode,
                                                              int codePosition,
                                                              const CodeRefusal& refusal) {
  CodeEntry entered = classifyCode(tcodes_.shortCodes, screen_.value(field));
  int code = entered.code;
  // The loop does not overwrite this text with a number, and code 0 then fails the range test.
  if (entered.byShortCode && code == 0) {
    screen_.value(field) = padded(entered.shown, 3);
    showValue(field);
  }
  const int count = frame_.handover().tcodeCount();
  // A short code names one code: it is never stepped from, so a code it names that this screen
  // does not take is refused (stepping on would read the same code for ever).
  const bool stepping = browsing(mode) && !entered.byShortCode;
  for (;;) {
    if (stepping) code = stepped(code, mode, count);
    if (code != 0 || !entered.byShortCode) {
      // Done before the range test, so the field shows even the out-of-range code that ends a
      // browse.
      screen_.value(field) = rightThree(code);
      writeHighlight(frame_, codePosition, rightThree(code));
    }
    if (code < 1 || code > count) break;
    records::TcodeRecord record = records::readTcode(tcodes_.codes, code);
    // Type '*' counts as not on file: a browse passes over it, while a typed code ends with
    // kCodeNotOnFile.
    if (record.tcodeType() == '*') {
      if (stepping) continue;
      break;
    }
    std::string refused = refusal(record);
    if (!refused.empty()) {
      if (stepping) continue;
      message_ = refused;
      return std::nullopt;
    }
    return FoundCode{code, entered.byShortCode, record};
  }
  message_ = kCodeNotOnFile;
  return std::nullopt;
}

// Only leaving field 1 backwards gives kClientSelection. The other exits give kConfirm, a deletion
// too, for which afterCheckedField has already switched mode_.
EntryDriver::LoopEnd EntryDriver::fieldLoop(int field) {
  console::WrapBlock block =
      console::blockOfFields(screen_, shape_.firstDescField, shape_.lastDescField);
  int startOffset = 0;
  bool insert = false;
  bool again = false;  // the same field entered again after a failed check or a browse step
  for (;;) {
    if (hint_.pending && field > shape_.lastCheckedField) {
      field = shape_.firstDescField + hint_.line;
      startOffset = hint_.startOffset();
      hint_.pending = false;
      hintedField_ = firstPass_ && !embedUsed_ ? field : 0;
    }
    if (field > shape_.lastDescField) return LoopEnd::kConfirm;
    if (!again && !isDescription(field)) {
      // The replacement field goes through the top of the loop again, so it gets the same tests.
      if (std::optional<int> instead = beforeEdit(field)) {
        field = *instead;
        continue;
      }
    }
    showKeyHint(field);
    // On re-entry the refused or browsed value is only on the screen, and reloading from the
    // record would lose it.
    if (!again && !isDescription(field)) screen_.value(field) = valueFromRecord(field);
    const int startedAt = startOffset;
    console::EditResult result = editAt(field, block, startOffset, insert);
    // The editor drew the line, and its wrap may have drawn the other lines.
    if (isDescription(field)) forgetShownLines();
    // Both are reset before afterDescriptionLine, which sets them through its references for the
    // next line; startedAt keeps the old offset for its comparison.
    startOffset = 0;
    insert = false;
    again = false;
    if (result.ending == EditEnding::EndLeftPastStart) {
      if (field == 1) return LoopEnd::kClientSelection;
      // The last description line and the checked fields do not take result.text here, so
      // showValue puts back the value held before this edit.
      if (isDescription(field) && field != shape_.lastDescField) {
        screen_.value(field) = result.text;
      }
      showValue(field);
      field = previousField(field);
      continue;
    }
    if (result.ending == EditEnding::EndEscape) {
      frame_.escapeRequested = 0;
      // repaint reloads the checked fields from the record, which drops text that was not yet
      // stored.
      if (mode_ == EntryMode::kChange) repaint();
      return LoopEnd::kConfirm;
    }
    std::optional<int> next =
        isDescription(field) ? afterDescriptionLine(field, result, startedAt, startOffset, insert)
                             : afterCheckedField(field, result, again);
    if (!next) return LoopEnd::kConfirm;
    field = *next;
  }
}

void EntryDriver::showKeyHint(int field) {
  std::string_view hint = kHintNone;
  if (isDescription(field)) {
    hint = kHintDescription;
  } else if (screen_.def(field).navigable()) {
    hint = kHintBrowse;
  }
  writeNormal(frame_, kKeyHintPosition, hint);
}

console::EditResult EntryDriver::editAt(int field, console::WrapBlock& block, int startOffset,
                                        bool insert) {
  console::EditRequest request = requestFor(field);
  request.startOffset = startOffset;
  request.insertMode = insert;
  if (isDescription(field)) {
    request.block = &block;
    request.blockLine = field - shape_.firstDescField;
  }
  return field == shape_.dateField ? console::editDateField(frame_, request)
                                   : console::editField(frame_, request);
}

std::optional<int> EntryDriver::afterCheckedField(int field, const console::EditResult& result,
                                                  bool& again) {
  screen_.value(field) = editorValue(field, result);
  CheckMode check = result.ending == EditEnding::EndAdvance  ? CheckMode::kNext
                    : result.ending == EditEnding::EndBackUp ? CheckMode::kPrevious
                                                             : CheckMode::kEntry;
  // A browse step shows the entry it reached and enters the field again with it; only an entry
  // taken with another key is stored.
  again = true;
  if (!fieldCheck(field, check) || check != CheckMode::kEntry) return field;
  storeField(field);
  again = false;
  // Hold status 'D' turns a change into a deletion and skips the remaining fields.
  if (field == shape_.holdField && mode_ == EntryMode::kChange && holdStatus() == 'D') {
    mode_ = EntryMode::kDelete;
    return std::nullopt;
  }
  return nextField(field);
}

std::optional<int> EntryDriver::afterDescriptionLine(int field, const console::EditResult& result,
                                                     int startOffset, int& nextOffset,
                                                     bool& nextInsert) {
  // Read and cleared together, so the repeat below is open only to the first line edited after the
  // jump.
  const bool hinted = field == hintedField_;
  hintedField_ = 0;
  std::span<std::string> lines = descriptionLines();
  const std::vector<int>& positions = descriptionPositions();
  const int line = field - shape_.firstDescField;
  // The editor keeps an accepted "SA" line in the block itself, but the last line ("PA") takes
  // no part in the wrap: each line is stored here as the editor handed it back.
  lines[line] = padded(result.text, kDescriptionWidth);
  // Leaving the hinted line without moving the cursor, in an add with the same code as
  // previousTcode_, takes over previousLines_ and goes straight to confirmation.
  if (hinted && mode_ == EntryMode::kAdd && result.ending != EditEnding::EndEmbed &&
      result.offset == startOffset && !previousTcode_.empty() && previousTcode_ == tcode()) {
    std::copy(previousLines_.begin(), previousLines_.end(), lines.begin());
    // The test is on the line as edited, not on the copied text.
    if (isBlank(result.text)) lines.back() = std::string(kDescriptionWidth, ' ');
    for (int f = shape_.firstDescField; f <= shape_.lastDescField; ++f) showValue(f);
    return std::nullopt;
  }
  if (result.ending == EditEnding::EndEmbed) {
    // Set even when nothing gets placed; later hints then no longer arm the repeat for this
    // transaction.
    embedUsed_ = true;
    std::optional<CursorHint> placed = embedTcode(frame_, tcodes_, frame_.handover().tcodeCount(),
                                                  lines, positions, line, result.offset);
    forgetShownLines();
    if (!placed) return field;
    // With the same field returned, the top of fieldLoop finds this hint and moves to its line and
    // offset.
    hint_ = *placed;
    return field;
  }
  nextOffset = result.nextStartOffset;
  nextInsert = result.insertMode;
  if (mode_ == EntryMode::kChange) return field + 1;
  if (result.ending == EditEnding::EndAdvance || !isBlank(result.text)) return field + 1;
  blankLinesFrom(field);
  return std::nullopt;
}

void EntryDriver::blankLinesFrom(int field) {
  for (int f = field; f <= shape_.lastDescField; ++f) {
    screen_.value(f) = std::string(kDescriptionWidth, ' ');
    showValue(f);
  }
}

bool EntryDriver::fieldCheck(int field, CheckMode mode) {
  if (checkFailed_) {
    writeNormal(frame_, shape_.messagePosition, std::string(shape_.messageWidth, ' '));
  }
  message_.clear();
  // Fields past lastCheckedField pass unchecked. A failure that leaves message_ empty only sounds
  // the bell.
  const bool ok = field > shape_.lastCheckedField || checkField(field, mode);
  checkFailed_ = !ok;
  if (!ok) {
    if (!message_.empty()) {
      writeHighlight(frame_, shape_.messagePosition, padded(message_, shape_.messageWidth));
    }
    frame_.write(std::string(1, console::kBell));
  }
  return ok;
}

void EntryDriver::redisplay(int field) {
  screen_.value(field) = valueFromRecord(field);
  showValue(field);
}

// A description line equal to its shownLines_ entry is not redrawn. Code that draws these lines by
// another route must call forgetShownLines, or old text can stay on the screen.
void EntryDriver::showValue(int field) {
  if (isDescription(field)) {
    const int line = field - shape_.firstDescField;
    std::optional<std::string>& shown = shownLines_[static_cast<size_t>(line)];
    if (shown == screen_.value(field)) return;
    shown = screen_.value(field);
    drawDescriptionLine(frame_, descriptionLines(), descriptionPositions(), line);
    return;
  }
  console::EditRequest request = requestFor(field);
  console::showField(frame_, request);
}

console::EditRequest EntryDriver::requestFor(int field) {
  console::EditRequest request = console::requestForField(screen_, field);
  // Outside change mode, only the description lines may be left with Escape.
  request.allowEscape = mode_ == EntryMode::kChange || isDescription(field);
  request.allowEmbed = isDescription(field);
  return request;
}

std::string EntryDriver::editorValue(int field, const console::EditResult& result) {
  const console::FieldDef& def = screen_.def(field);
  if (def.type == "D" || def.type == "AD") return unitsText(result.units);
  return result.text;
}

// The span looks onto the screen's own values, so writing a line changes its field. Fields count
// from 1: a firstDescField of 9 starts at index 8.
std::span<std::string> EntryDriver::descriptionLines() {
  return std::span<std::string>(screen_.values())
      .subspan(shape_.firstDescField - 1, kDescriptionLines);
}

void EntryDriver::forgetShownLines() {
  for (std::optional<std::string>& shown : shownLines_) shown.reset();
}

const std::vector<int>& EntryDriver::descriptionPositions() const {
  return linePositions_;
}

bool EntryDriver::isDescription(int field) const {
  return field >= shape_.firstDescField && field <= shape_.lastDescField;
}

}  // namespace entry
