/*
 * Edits one screen field in place and hands back its text, its number and the way the edit ended.
 * Dates go to their own editor; other types get a FieldEditor, which keeps a fixed-width buffer in
 * display form together with a cursor offset and an end of text. Its run loop prepares the
 * display, handles keys until one ends the edit, takes the text and starts again if the number is
 * out of range. The closing step redraws the field and clears the request's options, so a caller
 * must set them anew before each edit. Display without editing goes through the same formatting,
 * so a field looks alike before and after.
 */
#include "core/console/field_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/console/date_forms.h"
#include "core/console/field_def.h"
#include "core/console/field_key_help.h"
#include "core/console/word_wrap.h"
#include "core/records/number_text.h"

namespace console {

namespace {

// Extended-key results and codes of the editor's own keys.
constexpr int kCodeAdvance = 1;
constexpr int kCodeBackUp = 2;
constexpr int kCodeF5 = 5;
constexpr int kCodeEmbed = 20;
constexpr int kCodeIgnored = 31;
// This is "z" in ASCII, so braces, the bar and the tilde are refused in text fields.
constexpr int kLastTextCode = 122;

// The kind of a type code: its last letter, and S or P when its first letter gives a behaviour.
struct FieldKind {
  char letter = 'A';
  char behaviour = ' ';
  bool isSigned = false;  // "D": a "-" may lead

  bool text() const { return letter == 'A'; }
  bool digits() const { return letter == 'N'; }
  bool decimal() const { return letter == 'D'; }
  bool dotted() const { return behaviour == 'S' || behaviour == 'P'; }
};

// "SN" gives letter N with behaviour S, and "AD" gives letter D without behaviour or sign. An
// empty type counts as plain text.
FieldKind kindOf(std::string_view type) {
  FieldKind kind;
  if (!type.empty()) kind.letter = type.back();
  if (type.size() >= 2 && (type[0] == 'S' || type[0] == 'P')) kind.behaviour = type[0];
  kind.isSigned = type == "D";
  return kind;
}

bool allBlank(std::string_view text) {
  return text.find_first_not_of(' ') == text.npos;
}

// The offset just past the last character that is not blank: "AB  " gives 2, an all-blank text 0.
int textEnd(std::string_view text) {
  size_t last = text.find_last_not_of(' ');
  return last == text.npos ? 0 : static_cast<int>(last) + 1;
}

// Halves go up, towards plus infinity: 2.5 gives 3 and -2.5 gives -2. formatAmount avoids the
// difference by passing the magnitude.
double roundWhole(double value) {
  return std::floor(value + 0.5);
}

// The number of a "D"/"AD" field in display form: amount is the value, W and D the width.
// digits with a point before its last `decimals` characters.
// REQUIRES: digits.size() >= decimals.
std::string withPoint(const std::string& digits, size_t decimals) {
  // "1250" with two decimals becomes "12.50", and "05" becomes ".05".
  const size_t whole = digits.size() - decimals;
  std::string out;
  out.reserve(digits.size() + 1);
  out.append(digits, 0, whole);
  out.push_back('.');
  out.append(digits, whole, decimals);
  return out;
}

// With width 8 and two decimals, -12.5 is scaled to 1250, gets its point and sign as "-12.50", and
// is padded to "  -12.50".
std::string formatAmount(double amount, int width, int decimals) {
  double scale = std::pow(10.0, decimals);
  double rounded = roundWhole(std::fabs(amount) * scale);
  std::string s;
  // An amount that rounds to zero is shown without a sign, so -0.001 at two decimals is "0.00".
  if (rounded == 0) {
    s = decimals > 0 ? "0." : "0";
    s.append(static_cast<size_t>(decimals), '0');
  } else {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", rounded);
    s = digits;
    // Adds the leading zeros that withPoint needs. For 0.05 at two decimals rounded is 5; 1 > 5
    // fails and 10 > 5 holds, so one zero makes "05" and the field shows ".05".
    for (int i = 1; i <= decimals; ++i) {
      if (std::pow(10.0, i - 1) > rounded) s.insert(0, 1, '0');
    }
    if (decimals > 0) s = withPoint(s, static_cast<size_t>(decimals));
    if (amount < 0) s.insert(0, 1, '-');
  }
  // Only the last W characters remain ("0.00" in three columns is ".00").
  if (s.size() > static_cast<size_t>(width)) s = s.substr(s.size() - width);
  return std::string(width - s.size(), ' ') + s;
}

// A typed text as an amount rounded to D decimals.
double typedAmount(std::string_view text, int decimals) {
  double scale = std::pow(10.0, decimals);
  return roundWhole(records::parseNumberText(text) * scale) / scale;
}

// The display form of a text of a kind ending in A or N (an all-blank "S"/"P" value stays blank).
std::string paddedText(const FieldKind& kind, std::string_view value, int width) {
  std::string text(value.substr(0, width));
  // Digits are filled with zeros on the left, so "42" in five columns is "00042". A blank dotted
  // value must stay blank, or it would turn into a real zero.
  if (kind.digits() && !(kind.dotted() && allBlank(text))) {
    return std::string(width - text.size(), '0') + text;
  }
  text.resize(width, ' ');
  return text;
}

// The display form; typed says whether a decimal value is typed text or units of 10^-D.
std::string formOf(const FieldKind& kind, std::string_view value, double width, bool typed) {
  int w = wholeWidth(width);
  int d = decimalDigits(width);
  // The same digits mean different amounts by origin: with width 8.2 a stored "1250" is 12.50,
  // while a typed "1250" is 1250.00.
  if (!kind.decimal()) return paddedText(kind, value, w);
  double amount =
      typed ? typedAmount(value, d) : records::parseNumberText(value) / std::pow(10.0, d);
  return formatAmount(amount, w, d);
}

// What the screen shows for a display form: W dots for an all-blank "S"/"P" value.
std::string shownForm(const FieldKind& kind, const std::string& form) {
  // The dots exist on the screen alone; the buffer keeps its blanks, so they are not taken as
  // typed text.
  if (kind.dotted() && allBlank(form)) return std::string(form.size(), '.');
  return form;
}

// The ScreenPos offset characters after position, kept on its row.
int positionAfter(int position, int offset) {
  // The column stops at the last one, because a carry into the hundreds would move the cursor to
  // another row.
  int column = std::min(position % 100 + offset, kColumns - 1);
  return position / 100 * 100 + column;
}

// These endings take the typed text and are subject to the range test; the others give back the
// starting value.
bool accepting(EditEnding ending) {
  return ending == EditEnding::EndEnter || ending == EditEnding::EndEmbed ||
         ending == EditEnding::EndLeftPastStart;
}

// One edit of one field, from the initial display to the result.
class FieldEditor {
 public:
  FieldEditor(Frame& frame, EditRequest& request)
      : frame_(frame),
        request_(request),
        kind_(kindOf(request.type)),
        width_(wholeWidth(request.width)),
        decimals_(decimalDigits(request.width)),
        insert_(request.insertMode) {}

  EditResult run();

 private:
  // Several keys share the erase-left code, and this tells eraseLeft which one was pressed.
  // kEraseKey also serves as the filler for keys that erase nothing.
  enum class From { kEraseKey, kLeftArrow, kDel };
  // A key's code after the extended keys are mapped, and where an erase-left came from.
  struct MappedKey {
    int code;
    From from;
  };

  MappedKey mapKey(Key key) const;

  void prepare(const std::string& value, bool typed, int startOffset, bool show);
  EditEnding editKeys();
  std::optional<EditEnding> handleKey(Key key);
  bool acceptsCharacter(int code) const;
  void typeCharacter(char ch);
  void eraseLeft(From from);
  void deleteBeforeCursor();
  std::string takenText() const;
  EditResult finish(EditEnding ending, const std::string& taken, bool wasTyped);
  void beep() { frame_.write(std::string(1, kBell)); }
  void placeCursor() { frame_.positionCursor(positionAfter(request_.position, offset_)); }
  void writeAt(int offset, std::string_view text) {
    frame_.positionCursor(positionAfter(request_.position, offset));
    frame_.writeStored(text);
  }
  void showCursorShape() {
    frame_.console().setCursorShape(insert_ ? CursorShape::kBlock : CursorShape::kUnderline);
  }
  // Also guards the pointer: request_.block is used only where this has returned true.
  bool wrapping() const { return request_.block != nullptr && request_.type == kTypeSelfEndAlpha; }

  Frame& frame_;
  EditRequest& request_;
  FieldKind kind_;
  int width_;
  int decimals_;
  bool insert_;
  // Insert mode as it was before a Down arrow switched it on to take the whole text.
  std::optional<bool> insertBeforeDown_;
  // The block's lines when the edit began: an ending that writes the starting value back puts
  // back the lines a wrap or pull-back changed, so that no word stands twice.
  std::vector<std::string> blockAtStart_;
  // Display form of exactly width_ characters. An insert drops the last character and a delete
  // appends a blank, so the length stays the same.
  std::string buffer_;
  // Runs from 0 to width_, where width_ is the place after the last character. A step outside
  // either end lasts until editKeys corrects it or ends the edit.
  int offset_ = 0;
  // One past the last position that counts as text; blanks the cursor has moved over are included.
  int end_ = 0;
  bool blankAtStart_ = false;
  bool full_ = false;
  int nextStartOffset_ = 0;
};

EditResult FieldEditor::run() {
  showCursorShape();
  if (wrapping()) blockAtStart_ = request_.block->texts();
  std::string value = request_.value;
  bool typed = false;
  prepare(value, typed, request_.startOffset, !request_.suppressDisplay);
  for (;;) {
    EditEnding ending = editKeys();
    // The starting value is in stored form, so false makes finish read a decimal as units and not
    // as typed text.
    if (!accepting(ending)) return finish(ending, request_.value, false);
    std::string taken = takenText();
    double number = records::parseNumberText(taken);
    // A highest of 0 switches off the whole test, lowest included. With 1 to 12, a typed 13 rings
    // the bell and stays in the field for correction.
    if (request_.highest != 0 && (number < request_.lowest || number > request_.highest)) {
      beep();
      // Undoes the insert mode that a Down arrow forced, so that the operator goes on in the mode
      // in use before it.
      if (insertBeforeDown_) insert_ = *insertBeforeDown_;
      insertBeforeDown_.reset();
      // The refused text is typed text, so the flag must be true: with two decimals "13" would
      // otherwise come back as 0.13. It is shown even if the first display was suppressed.
      prepare(taken, true, 0, true);
      continue;
    }
    return finish(ending, taken, true);
  }
}

void FieldEditor::prepare(const std::string& value, bool typed, int startOffset, bool show) {
  Console& console = frame_.console();
  if (request_.position / 100 < 23 && console.cursorRow() < kRows) frame_.newLine();
  frame_.positionCursor(request_.position);
  frame_.selectHighlight();
  blankAtStart_ = allBlank(value);
  buffer_ = formOf(kind_, value, request_.width, typed);
  if (show) frame_.writeStored(shownForm(kind_, buffer_));
  end_ = textEnd(buffer_);
  offset_ = std::clamp(startOffset, 0, width_);
  // A start offset beyond the text makes the blanks before it part of the text.
  end_ = std::max(end_, offset_);
  full_ = false;
}

EditEnding FieldEditor::editKeys() {
  for (;;) {
    // Checked before a key is read, so a self-ending field closes as soon as the cursor stands
    // past its last column, whether by typing, by the right arrow or by the start offset.
    if (kind_.behaviour == 'S' && offset_ == width_) {
      full_ = true;
      return EditEnding::EndEnter;
    }
    placeCursor();
    std::optional<EditEnding> ending = handleKey(frame_.console().readKey());
    if (ending) return *ending;
    // Typing or moving right at the end leaves the offset at width_ + 1; it is pulled back here
    // with the bell.
    if (offset_ > width_) {
      offset_ = width_;
      end_ = width_;
      beep();
    }
    if (offset_ < 0) return EditEnding::EndLeftPastStart;
  }
}

// Brings plain and extended keys to one code, so handleKey needs a single chain of tests. Some
// codes come from the handover values, so the same extended key can give another code under other
// settings.
FieldEditor::MappedKey FieldEditor::mapKey(Key key) const {
  if (!key.extended()) return {key.code, From::kEraseKey};
  const HandoverValues& keys = frame_.handover();
  switch (key.scan) {
    case kScanF2:
      return {kCodeEmbed, From::kEraseKey};
    case kScanF3:
      return {kCodeBackUp, From::kEraseKey};
    case kScanF4:
      return {kCodeAdvance, From::kEraseKey};
    case kScanF5:
      return {kCodeF5, From::kEraseKey};
    case kScanLeft:
      return {keys.keyEraseLeft(), From::kLeftArrow};
    case kScanRight:
      return {keys.keyCursorRight(), From::kEraseKey};
    case kScanEnd:
      return {keys.keyEscape(), From::kEraseKey};
    case kScanIns:
      return {keys.keyInsert(), From::kEraseKey};
    case kScanDel:
      return {keys.keyEraseLeft(), From::kDel};
    case kScanUp:
      // Up acts as the erase key itself: it deletes in insert mode and just moves left otherwise.
      return {keys.keyEraseLeft(), From::kEraseKey};
    case kScanDown:
      return {kKeyEnter, From::kEraseKey};
    default:
      return {0, From::kEraseKey};
  }
}

std::optional<EditEnding> FieldEditor::handleKey(Key key) {
  // Handled before mapKey, which has no case for the two control arrows and would give them code
  // 0.
  if (key.extended() && key.scan == kScanCtrlLeft) {
    offset_ = 0;
    return std::nullopt;
  }
  if (key.extended() && key.scan == kScanCtrlRight) {
    offset_ = end_;
    return std::nullopt;
  }
  // Down arrow is Enter with the whole text taken.
  if (key.extended() && key.scan == kScanDown) {
    // takenText cuts at the cursor in overwrite mode, so insert mode is switched on to keep the
    // text to its right. The old mode is kept for a refused value.
    insertBeforeDown_ = insert_;
    insert_ = true;
  }
  const HandoverValues& keys = frame_.handover();
  auto [code, from] = mapKey(key);
  bool atStart = offset_ == 0;
  if (code == kCodeIgnored) return std::nullopt;
  // Escape, F5, F3 and F4 end the edit only at the first position and when the request allows
  // them; otherwise the key falls through to the tests below.
  if (code == keys.keyEscape() && atStart && request_.allowEscape) return EditEnding::EndEscape;
  if (code == kCodeF5 && atStart && request_.allowF5) return EditEnding::EndF5;
  if (code == kCodeEmbed && request_.allowEmbed) {
    // Moving the end to the cursor cuts off the text to its right in insert mode as well.
    end_ = offset_;
    return EditEnding::EndEmbed;
  }
  if (code == kCodeAdvance && atStart && request_.allowNavigation) return EditEnding::EndAdvance;
  if (code == kCodeBackUp && atStart && request_.allowNavigation) return EditEnding::EndBackUp;
  if (code == keys.keyInsert() && kind_.text() && width_ >= 2) {
    insert_ = !insert_;
    showCursorShape();
  } else if (code == keys.keyEraseLeft()) {
    eraseLeft(from);
  } else if (code == keys.keyCursorRight()) {
    ++offset_;
    end_ = std::max(end_, offset_);
  } else if (code == kKeyEnter) {
    return EditEnding::EndEnter;
  } else if (acceptsCharacter(code)) {
    typeCharacter(static_cast<char>(code));
  } else {
    beep();
  }
  return std::nullopt;
}

bool FieldEditor::acceptsCharacter(int code) const {
  if (kind_.text()) return code >= ' ' && code <= kLastTextCode;
  // A minus is taken at the first position of a "D" field alone; "AD" and digit fields refuse it.
  if (code == '-') return offset_ == 0 && kind_.isSigned;
  // In ASCII the range from "." to "9" also holds "/", which has to be shut out by itself.
  if (code < '.' || code > '9' || code == '/') return false;
  if (code == '.' && kind_.digits()) return false;
  if (!kind_.decimal()) return true;
  // Just the text left of the cursor is judged, as typing over a value replaces it from the left.
  std::string before = buffer_.substr(0, std::max(offset_, 0));
  // Width 8.2 leaves 8 - 2 - 1 = 5 digits before the point, so amounts stay below 100000. A
  // negative one gives a place to its sign and stays below 10000 in size.
  int digitsBeforePoint = width_ - decimals_ - (decimals_ > 0 ? 1 : 0);
  // The sign counts after the blanks of a right-justified value too (" -12.50").
  double typed = records::parseNumberText(before + static_cast<char>(code));
  double limit = std::pow(10.0, typed < 0 ? digitsBeforePoint - 1 : digitsBeforePoint);
  if (std::fabs(typed) >= limit) return false;
  size_t point = before.find('.');
  // With two decimals, a digit after "12.5" is accepted and one after "12.50" is refused.
  return point == before.npos || static_cast<int>(before.size() - point - 1) < decimals_;
}

void FieldEditor::typeCharacter(char ch) {
  // Nothing is stored past the last column; the extra step makes editKeys ring the bell.
  if (offset_ >= width_) {
    ++offset_;
    return;
  }
  std::optional<char> pushedOut;
  int at = offset_;
  if (insert_) {
    // Inserting X at offset 1 of "ABC  " gives "AXBC " and pushes out a blank. A letter pushed out
    // would be lost unless it were handed to the wrap below.
    pushedOut = buffer_.back();
    buffer_.insert(buffer_.begin() + at, ch);
    buffer_.pop_back();
    end_ = std::min(width_, end_ + 1);
  } else {
    buffer_[at] = ch;
  }
  ++offset_;
  end_ = std::max(end_, offset_);
  if (insert_) {
    // An insert shifts the rest of the text, so everything up to end_ is redrawn; an overwrite
    // changes one cell.
    writeAt(at, std::string_view(buffer_).substr(at, end_ - at));
  } else {
    writeAt(at, std::string(1, ch));
  }
  // A letter pushed out of the line goes down to the next line even when the line now ends in a
  // blank.
  bool pushedLetter = pushedOut && *pushedOut != ' ' && wrapping() &&
                      request_.blockLine + 1 < request_.block->lineCount();
  // In overwrite mode a filled last column wraps only once the cursor has reached the end, so
  // correcting a letter in the middle of a full line leaves the block alone.
  if (wrapping() && ((buffer_.back() != ' ' && (insert_ || offset_ == width_)) || pushedLetter)) {
    int next = request_.block->forwardWrap(frame_, request_.blockLine, buffer_, offset_,
                                           insert_ ? pushedOut : std::nullopt);
    // Kept for the caller, which can open the next line where the wrapped word ends; it matters
    // only if this line is finished.
    if (offset_ == width_) nextStartOffset_ = next;
    end_ = offset_ == width_ ? width_ : std::max(offset_, textEnd(buffer_));
    frame_.selectHighlight();
    writeAt(0, buffer_);
  }
}

void FieldEditor::eraseLeft(From from) {
  if (from == From::kLeftArrow) {
    // At the first position this gives -1, which editKeys turns into EndLeftPastStart.
    --offset_;
  } else if (from == From::kDel) {
    // Del steps over the character under the cursor and then erases to the left: in "ABCD" at
    // offset 1 the offset becomes 2, B goes, and "ACD " remains with the cursor back at 1.
    ++offset_;
    if (offset_ > width_) {
      offset_ = width_;
      end_ = width_;
      beep();
    }
    end_ = std::max(end_, offset_);
    deleteBeforeCursor();
  } else if (!insert_) {
    --offset_;
  } else if (offset_ > 0) {
    deleteBeforeCursor();
  }
}

// REQUIRES: offset_ >= 1, which both calls in eraseLeft ensure.
void FieldEditor::deleteBeforeCursor() {
  buffer_.erase(buffer_.begin() + (offset_ - 1));
  buffer_.push_back(' ');
  --offset_;
  end_ = std::max(offset_, end_ - 1);
  char filler = kind_.behaviour == 'P' && blankAtStart_ ? '.' : ' ';
  // The extra character covers the cell that the shortened text no longer reaches. A "P" field
  // that began blank gets its dot back there.
  writeAt(offset_, buffer_.substr(offset_, end_ - offset_) + filler);
  if (wrapping() && width_ >= 2 && buffer_[width_ - 1] == ' ' && buffer_[width_ - 2] == ' ' &&
      request_.block->pullBack(frame_, request_.blockLine, buffer_, offset_)) {
    end_ = std::max(end_, textEnd(buffer_));
    frame_.selectHighlight();
    writeAt(0, std::string_view(buffer_).substr(0, end_));
  }
}

std::string FieldEditor::takenText() const {
  // In overwrite mode Enter cuts the text at the cursor: "SMITH" with the cursor at 3 gives "SMI".
  // At the first position, or after leaving to the left with offset -1, the whole text is taken.
  int upTo = !insert_ && offset_ > 0 ? offset_ : end_;
  return buffer_.substr(0, upTo);
}

EditResult FieldEditor::finish(EditEnding ending, const std::string& text, bool wasTyped) {
  EditResult result;
  result.ending = ending;
  result.offset = offset_;
  // Insert mode carries over to the next field only if this one was of the self-ending text type
  // and closed because it was full.
  result.insertMode = insert_ && full_ && request_.type == kTypeSelfEndAlpha;
  result.nextStartOffset = nextStartOffset_;
  result.text = formOf(kind_, text, request_.width, wasTyped);
  insert_ = result.insertMode;
  showCursorShape();
  // Restored before the field is drawn, so that the final form of this line is what remains on the
  // screen.
  if (!wasTyped && wrapping()) request_.block->restore(frame_, blockAtStart_);
  frame_.positionCursor(request_.position);
  frame_.selectHighlight();
  frame_.writeStored(shownForm(kind_, result.text));
  frame_.selectNormal();
  result.number = records::parseNumberText(result.text);
  result.units = result.number;
  if (kind_.decimal() && decimals_ > 0) {
    // Takes the point out to get units: "  -12.50" in width 8.2 has before 5 and after 2, which
    // gives "  -12" and "50", so units is -1250 while number is -12.5.
    size_t before = std::max(0, width_ - decimals_ - 1);
    size_t after = std::min<size_t>(decimals_, result.text.size() - before);
    result.digits = result.text.substr(0, before) + result.text.substr(result.text.size() - after);
    result.units = records::parseNumberText(result.digits);
  }
  if (ending == EditEnding::EndEscape) frame_.escapeRequested = 1;
  if (wasTyped && wrapping()) request_.block->setLine(request_.blockLine, result.text);
  // Done last, since the type, the block and the options are still needed above.
  resetOptions(request_);
  return result;
}

}  // namespace

EditRequest requestForField(const ScreenFields& screen, int field) {
  const FieldDef& def = screen.def(field);
  EditRequest request;
  request.position = def.inputPosition;
  request.type = def.type;
  request.width = def.width;
  request.value = screen.value(field);
  // Cleared again at the end of an edit, so a request used a second time must have it set anew.
  request.allowNavigation = def.navigable();
  return request;
}

// Position, type, width, value and block stay as they are. The zero in highest also turns the
// range test off.
void resetOptions(EditRequest& request) {
  request.lowest = 0;
  request.highest = 0;
  request.allowEscape = false;
  request.allowNavigation = false;
  request.allowEmbed = false;
  request.allowF5 = false;
  request.suppressDisplay = false;
  request.startOffset = 0;
  request.insertMode = false;
}

std::string_view endingName(EditEnding ending) {
  switch (ending) {
    case EditEnding::EndEnter:
      return "EndEnter";
    case EditEnding::EndAdvance:
      return "EndAdvance";
    case EditEnding::EndBackUp:
      return "EndBackUp";
    case EditEnding::EndEscape:
      return "EndEscape";
    case EditEnding::EndF5:
      return "EndF5";
    case EditEnding::EndEmbed:
      return "EndEmbed";
    case EditEnding::EndLeftPastStart:
      return "EndLeftPastStart";
  }
  // Reached only for a value that is none of the enumerators.
  return "";
}

std::string displayForm(std::string_view type, double width, std::string_view value) {
  FieldKind kind = kindOf(type);
  if (type == kTypeDate) return displayDate(value.empty() ? kDatePlaceholder : value);
  // The value is read as stored units, so "1250" with width 8.2 shows as "   12.50".
  return shownForm(kind, formOf(kind, value, width, false));
}

void showField(Frame& frame, const EditRequest& request) {
  if (request.type == kTypeDate) {
    showDate(frame, request.position,
             splitDate(request.value.empty() ? std::string(kDatePlaceholder) : request.value));
    return;
  }
  frame.positionCursor(request.position);
  frame.selectHighlight();
  frame.writeStored(displayForm(request.type, request.width, request.value));
  frame.selectNormal();
}

EditResult editField(Frame& frame, EditRequest& request) {
  // Built before the edit, because finish clears the options in the request; the object lives
  // until the edit has returned.
  const KeyHelpScope help(fieldKeyHelp(request));
  if (request.type == kTypeDate) return editDateField(frame, request);
  return FieldEditor(frame, request).run();
}

}  // namespace console
