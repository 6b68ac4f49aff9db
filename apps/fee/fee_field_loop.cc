/*
 * Walks the operator through the fields of one fee until it is ready to confirm or is left for
 * client selection. A turn of fieldLoop edits one field and passes the result to afterCheckedField
 * or afterDescriptionLine, which return the next field, or nothing to go to the confirmation.
 * Checked fields reach the record only after their check passes, while description lines live in
 * the screen values and share one wrap block. A pending cursor hint can redirect the walk to a
 * description line.
 */
#include "apps/entry/screen_text.h"
#include "apps/fee/fee_entry.h"
#include "apps/fee/fee_layout.h"
#include "core/console/dates.h"
#include "core/console/word_wrap.h"

namespace fee {
namespace {

using console::EditEnding;

bool isDescription(int field) {
  return field >= kFirstDescField && field <= kLastDescField;
}

}  // namespace

FeeEntry::LoopEnd FeeEntry::fieldLoop(int field) {
  console::WrapBlock block = console::blockOfFields(screen_, kFirstDescField, kLastDescField);
  int startOffset = 0;
  bool insert = false;
  bool again = false;  // the same field entered again after a failed check or a browse step
  for (;;) {
    if (hint_.pending && field > kFieldAmount) {
      field = kFirstDescField + hint_.line;
      startOffset = hint_.startOffset();
      hint_.pending = false;
      hintedField_ = firstPass_ && !embedUsed_ ? field : 0;
    }
    // Field 23 plus one is 24, so running off the last line leads to the confirmation.
    if (field > kLastDescField) return LoopEnd::kConfirm;
    showKeyHint(field);
    // After a failed check or a browse step the screen value is kept, since reloading it from the
    // record would lose what was typed or browsed to.
    if (!again && !isDescription(field)) screen_.value(field) = valueFromRecord(field);
    // Saved before the reset below, because startOffset is also where afterDescriptionLine puts
    // the offset for the next line.
    const int startedAt = startOffset;
    console::EditResult result = editAt(field, block, startOffset, insert);
    // The editor drew the field, and a description line's wrap the other lines too.
    if (isDescription(field)) {
      forgetShown(kFirstDescField, kLastDescField);
    } else {
      forgetShown(field, field);
    }
    startOffset = 0;
    insert = false;
    again = false;
    if (result.ending == EditEnding::EndLeftPastStart) {
      if (field == kFieldTimekeeper) return LoopEnd::kClientSelection;
      // Leaving backwards keeps the text of a wrapped line, while a checked field or the last line
      // drops its edit and showValue puts the old value back.
      if (isDescription(field) && field != kLastDescField) screen_.value(field) = result.text;
      showValue(field);
      field = previousField(field);
      continue;
    }
    if (result.ending == EditEnding::EndEscape) {
      frame_.escapeRequested = 0;
      // Reloads the checked fields from the record, so that a half-typed value does not stay on
      // screen at the confirmation.
      if (mode_ == entry::EntryMode::kChange) repaint();
      return LoopEnd::kConfirm;
    }
    std::optional<int> next =
        isDescription(field) ? afterDescriptionLine(field, result, startedAt, startOffset, insert)
                             : afterCheckedField(field, result, again);
    if (!next) return LoopEnd::kConfirm;
    field = *next;
  }
}

console::EditResult FeeEntry::editAt(int field, console::WrapBlock& block, int startOffset,
                                     bool insert) {
  console::EditRequest request = requestFor(field);
  request.startOffset = startOffset;
  request.insertMode = insert;
  if (isDescription(field)) {
    request.block = &block;
    request.blockLine = field - kFirstDescField;
  }
  return field == kFieldDate ? console::editDateField(frame_, request)
                             : console::editField(frame_, request);
}

std::optional<int> FeeEntry::afterCheckedField(int field, const console::EditResult& result,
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
  // Tested after storeField, as it reads the status from the record. D turns a change into a
  // deletion and skips the remaining fields.
  if (field == kFieldHold && mode_ == entry::EntryMode::kChange && trans().holdStatus() == 'D') {
    mode_ = entry::EntryMode::kDelete;
    return std::nullopt;
  }
  return nextField(field);
}

std::optional<int> FeeEntry::afterDescriptionLine(int field, const console::EditResult& result,
                                                  int startOffset, int& nextOffset,
                                                  bool& nextInsert) {
  const bool hinted = field == hintedField_;
  // Cleared at once, so that the shortcut below works only for the first line entered after a
  // hint.
  hintedField_ = 0;
  std::span<std::string> lines = descriptionLines();
  // The editor keeps an accepted "SA" line in the block itself, but the last line ("PA") takes
  // no part in the wrap: each line is stored here as the editor handed it back.
  lines[field - kFirstDescField] = entry::padded(result.text, entry::kDescriptionWidth);
  // Accepting the hinted line with the cursor unmoved, under the same transaction code as before,
  // repeats the previous description and goes straight to the confirmation.
  if (hinted && mode_ == entry::EntryMode::kAdd && result.ending != EditEnding::EndEmbed &&
      result.offset == startOffset && !previousTcode_.empty() &&
      previousTcode_ == trans().tcode()) {
    std::copy(previousLines_.begin(), previousLines_.end(), lines.begin());
    if (entry::isBlank(result.text)) lines.back() = std::string(entry::kDescriptionWidth, ' ');
    for (int f = kFirstDescField; f <= kLastDescField; ++f) showValue(f);
    return std::nullopt;
  }
  if (result.ending == EditEnding::EndEmbed) {
    embedUsed_ = true;
    std::optional<entry::CursorHint> placed =
        entry::embedTcode(frame_, tcodes_, frame_.handover().tcodeCount(), lines, linePositions_,
                          field - kFirstDescField, result.offset);
    forgetShown(kFirstDescField, kLastDescField);
    if (!placed) return field;
    // Acted on at the top of fieldLoop, where a pending hint overrides the field returned here.
    hint_ = *placed;
    return field;
  }
  nextOffset = result.nextStartOffset;
  nextInsert = result.insertMode;
  if (mode_ == entry::EntryMode::kChange) return field + 1;
  // When adding, a blank line ends the description: a blank field 15 clears 15 to 23 and confirms,
  // unless the line was left with the advance key.
  if (result.ending == EditEnding::EndAdvance || !entry::isBlank(result.text)) return field + 1;
  blankLinesFrom(field);
  return std::nullopt;
}

void FeeEntry::blankLinesFrom(int field) {
  for (int f = field; f <= kLastDescField; ++f) {
    screen_.value(f) = std::string(entry::kDescriptionWidth, ' ');
    showValue(f);
  }
}

// The tests run in ascending order so that skips chain: after the date with hold status U, 4
// becomes 5 and then 6.
int FeeEntry::nextField(int field) {
  const char type = trans().transType();
  int next = field + 1;
  if (next == kFieldHold && trans().holdStatus() == 'U') ++next;
  if (next == kFieldSalesTax) ++next;
  if (next == kFieldBillCode) ++next;
  if (next == kFieldRateCode) ++next;
  if (next >= kFieldRate && next <= kFieldAmount && type == '4') next = kFirstDescField;
  if (next >= kFieldRate && next <= kFieldHours && type == '6') next = kFieldAmount;
  return next;
}

// Going back does stop at the bill and rate codes, which the forward order passes over. From field
// 12 with type 4, 11 becomes 8.
int FeeEntry::previousField(int field) {
  const char type = trans().transType();
  const char bill = trans().billCode();
  int previous = field - 1;
  if (previous >= kFieldRate && previous <= kFieldAmount && type == '4') previous = kFieldRateCode;
  if (previous >= kFieldRate && previous <= kFieldHours && type == '6') previous = kFieldRateCode;
  if (previous == kFieldSalesTax && (type == '4' || bill == '1' || bill == '2')) --previous;
  if (previous == kFieldHold && trans().holdStatus() == 'U') --previous;
  return previous;
}

void FeeEntry::showKeyHint(int field) {
  std::string_view hint = entry::kHintNone;
  if (field == kFieldTimekeeper || field == kFieldCategory || field == kFieldTcode) {
    hint = entry::kHintBrowse;
  } else if (isDescription(field)) {
    hint = entry::kHintDescription;
  }
  entry::writeNormal(frame_, entry::kKeyHintPosition, hint);
}

}  // namespace fee
