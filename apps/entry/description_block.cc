/*
 * Turns transaction codes into description text, either as a whole standard block or as words
 * streamed in at the cursor. standardDescription lays out a code's text and continuation lines one
 * per row and works out a cursor hint from the stored columns. embedTcode asks for a code,
 * resolves it through classifyCode and lets streamWords flow the text into the caller's lines.
 * Line indexes count from 0 and columns from 1, so an editor offset is the column less one.
 */
#include "apps/entry/description_block.h"

#include <algorithm>

#include "apps/entry/screen_text.h"
#include "core/console/field_editor.h"
#include "core/records/client_files.h"
#include "core/records/code_tables.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"
#include "core/records/short_code.h"

namespace entry {
namespace {

constexpr int kHintColumnLimit = 48;
constexpr int kCodeQuestionPosition = 2200;
// The question is 18 characters long, so the answer starts at 2200 + 18.
constexpr int kCodeAnswerPosition = 2218;
constexpr int kCodeMessagePosition = 2225;
constexpr std::string_view kCodeQuestion = "ENTER TRANS CODE: ";
constexpr std::string_view kCodeNotOnFile = "** NOT ON FILE **";
constexpr int kRowBlanks = 78;

// The words of a line of code text: each up to and including the next blank.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string line = trimmedRight(text);
  size_t start = 0;
  while (start < line.size()) {
    // Consecutive blanks come out as words of one blank, which keeps the inner spacing. The last
    // word carries no blank, because the text was trimmed first.
    size_t blank = line.find(' ', start);
    size_t end = blank == line.npos ? line.size() : blank + 1;
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// Places one column rule of a stored cursor column: below 48 that line and column, else the
// start of the following line.
void followColumn(CursorHint& hint, int line, int column) {
  if (column < kHintColumnLimit) {
    hint.line = line;
    // A stored 10 becomes column 11, which startOffset turns back into offset 10.
    hint.column = column > 0 ? column + 1 : 0;
  } else {
    hint.line = line + 1;
    hint.column = 0;
  }
}

// Streams the words of texts into lines from (line, column); the position after the last word.
CursorHint streamWords(std::span<std::string> lines, const std::vector<std::string>& texts,
                       int line, int column) {
  for (const std::string& text : texts) {
    for (const std::string& word : wordsOf(text)) {
      int length = static_cast<int>(word.size());
      // A word starting at column 46 may be 4 long (46 + 4 = 50) but not 5, so a word that would
      // end in column 50 moves to the next line.
      if (column + length > kDescriptionWidth) {
        // The twelfth line has nowhere to wrap to: the remaining words are dropped and the hint
        // points after the last word placed.
        if (line + 1 >= kDescriptionLines) return CursorHint{true, line, column};
        ++line;
        column = 1;
      }
      lines[line].replace(column - 1, length, word);
      column += length;
    }
    // Blanks what the line held to the right of this text; the column does not move with it.
    lines[line].replace(column - 1, kDescriptionWidth - (column - 1),
                        std::string(kDescriptionWidth - (column - 1), ' '));
  }
  return CursorHint{true, line, column};
}

}  // namespace

void TcodeFiles::open(std::string_view dataPath) {
  codes.open(records::dataFileName(dataPath, records::kTcodeFileName), records::kTcodeRecordLength);
  lines.open(records::dataFileName(dataPath, records::kTcodeDescFileName),
             records::kTcodeDescRecordLength);
  shortCodes.open(records::dataFileName(dataPath, records::kTcodeKeyFileName),
                  records::kTcodeKeyRecordLength);
}

CodeEntry classifyCode(records::RecordFile& shortCodes, std::string_view entry) {
  CodeEntry code;
  if (isNumberEntry(entry)) {
    code.code = static_cast<int>(records::parseNumberText(entry));
    code.shown = std::string(entry);
    return code;
  }
  code.shown = upperCase(trimmedRight(entry));
  code.byShortCode = true;
  // The key is searched at its full width of 3. A short code not found gives 0, which the range
  // test in embedTcode refuses. A typed number is passed on unchecked, so the caller has to
  // compare it with the number of codes.
  code.code = records::findShortCode(shortCodes, padded(code.shown, 3)).value_or(0);
  return code;
}

StandardDescription standardDescription(TcodeFiles& tcodes, const records::TcodeRecord& code) {
  StandardDescription out;
  out.lines = blankLines();
  out.lines[0] = padded(code.tcodeText(), kDescriptionWidth);
  std::vector<int> columns{code.tcodeCursorColumn()};
  std::vector<records::TcodeDescLine> more = records::readTcodeLines(tcodes.lines, code);
  for (size_t i = 0; i < more.size() && i + 1 < kDescriptionLines; ++i) {
    out.lines[i + 1] = padded(more[i].tcodeDescText(), kDescriptionWidth);
    columns.push_back(more[i].tcodeDescCursorColumn());
  }
  out.hint.pending = true;
  if (code.tcodeType() == '5') return out;
  size_t first = code.tcodeType() == '4' && isBlank(out.lines[0]) ? 1 : 0;
  for (size_t i = first; i < columns.size(); ++i)
    followColumn(out.hint, static_cast<int>(i), columns[i]);
  return out;
}

DescriptionLines blankLines() {
  DescriptionLines lines;
  lines.fill(std::string(kDescriptionWidth, ' '));
  return lines;
}

int usedLineCount(std::span<const std::string> lines) {
  // Only blank lines at the end are cut: with text on the first and third lines alone, the count
  // is 3.
  int used = static_cast<int>(lines.size());
  while (used > 0 && isBlank(lines[used - 1])) --used;
  return used;
}

bool matchesStandard(std::span<const std::string> lines, int used,
                     std::span<const std::string> standard) {
  for (int i = 0; i < used; ++i) {
    // Padding both sides keeps trailing blanks from counting as a difference. used must not exceed
    // the size of either span; with 0 the answer is true.
    if (padded(lines[i], kDescriptionWidth) != padded(standard[i], kDescriptionWidth)) return false;
  }
  return true;
}

// Needs the whole block rather than a part of it, because the last line is recognised by the size
// of lines.
void drawDescriptionLine(console::Frame& frame, std::span<const std::string> lines,
                         std::span<const int> positions, int index) {
  console::EditRequest request{.position = positions[index],
                               .type = index + 1 == static_cast<int>(lines.size()) ? "PA" : "SA",
                               .width = kDescriptionWidth,
                               .value = lines[index]};
  console::showField(frame, request);
}

std::optional<CursorHint> embedTcode(console::Frame& frame, TcodeFiles& tcodes, int tcodeCount,
                                     std::span<std::string> lines, std::span<const int> positions,
                                     int index, int offset) {
  records::TcodeRecord code;
  for (;;) {
    writeNormal(frame, kCodeQuestionPosition, kCodeQuestion);
    console::EditRequest request;
    request.position = kCodeAnswerPosition;
    request.type = "A";
    request.width = 3;
    request.value = "   ";
    request.allowEscape = true;
    console::EditResult result = console::editField(frame, request);
    if (result.ending == console::EditEnding::EndEscape ||
        result.ending == console::EditEnding::EndLeftPastStart) {
      // Resets the escape request, so the key press counts as dealt with by leaving this question.
      frame.escapeRequested = 0;
      writeNormal(frame, kCodeQuestionPosition, std::string(kRowBlanks, ' '));
      return std::nullopt;
    }
    CodeEntry entry = classifyCode(tcodes.shortCodes, result.text);
    // The range is tested before the read, so a number outside 1 to tcodeCount never reaches
    // readTcode. A code not in use is refused like an unknown one, and the question is asked
    // again.
    if (entry.code >= 1 && entry.code <= tcodeCount) {
      code = records::readTcode(tcodes.codes, entry.code);
      if (code.inUse()) break;
    }
    std::string message(kCodeNotOnFile);
    message += std::string(25, ' ');
    message += console::kBell;
    writeHighlight(frame, kCodeMessagePosition, message);
  }
  std::vector<std::string> texts{code.tcodeText()};
  for (const records::TcodeDescLine& line : records::readTcodeLines(tcodes.lines, code)) {
    texts.push_back(line.tcodeDescText());
  }
  // streamWords replaces characters in place, and std::string::replace throws when its start lies
  // past the end, so short lines are filled out to 50 first.
  for (std::string& line : lines) line = padded(line, kDescriptionWidth);
  CursorHint hint = streamWords(lines, texts, index, offset + 1);
  // Lines above index were not written to and need no redraw; the hint's line is the last one that
  // was.
  for (int i = index; i <= hint.line; ++i) drawDescriptionLine(frame, lines, positions, i);
  writeNormal(frame, kCodeQuestionPosition, std::string(kRowBlanks, ' '));
  return hint;
}

}  // namespace entry
