// The description block of the entry screens: twelve lines of 50 characters under the fields,
// the standard description a transaction code places there (its text and continuation lines,
// with the cursor column stored beside each), the count of lines used, and embedTcode, which
// streams a code's text into the block at the cursor as words.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/frame.h"
#include "core/records/record_file.h"
#include "core/records/tcode_record.h"

namespace entry {

inline constexpr int kDescriptionLines = 12;
inline constexpr int kDescriptionWidth = 50;
using DescriptionLines = std::array<std::string, kDescriptionLines>;

// The transaction-code files: the codes, their continuation lines, the short-code index.
struct TcodeFiles {
  records::RecordFile codes;       // qktcode.dta
  records::RecordFile lines;       // qktcdesc.dta
  records::RecordFile shortCodes;  // qktcode.key

  void open(std::string_view dataPath);
};

// A code as typed: by number, or by short code looked up in qktcode.key (0 when not found).
struct CodeEntry {
  int code = 0;
  bool byShortCode = false;
  std::string shown;  // the entry as redisplayed: a short code upper case, cut of its blanks
};
CodeEntry classifyCode(records::RecordFile& shortCodes, std::string_view entry);

// Where the cursor is to start in the block: line 0 to 11 (12 = after the last line), and the
// column counted from 1 (0 also means the first position).
struct CursorHint {
  bool pending = false;
  int line = 0;
  int column = 0;
  int startOffset() const { return column > 0 ? column - 1 : 0; }
};

// The lines a code places and where the cursor goes afterwards.
struct StandardDescription {
  DescriptionLines lines;
  CursorHint hint;
};
// Line 1 is the code's text, lines 2 to 12 its continuation lines; the hint follows the stored
// cursor columns (type "5" and a blank first line of type "4" start at line 1, column 0).
StandardDescription standardDescription(TcodeFiles& tcodes, const records::TcodeRecord& code);

// Blank lines: every line blank, 50 characters each.
DescriptionLines blankLines();
// Lines 1 to 12 less the blank lines at the end (0 when all are blank).
int usedLineCount(std::span<const std::string> lines);
// Whether each of the first used lines equals the same line of standard.
bool matchesStandard(std::span<const std::string> lines, int used,
                     std::span<const std::string> standard);

// Draws line index of the block (type "SA", the last "PA"; a blank line shows dots).
void drawDescriptionLine(console::Frame& frame, std::span<const std::string> lines,
                         std::span<const int> positions, int index);

// F2 on line index at cursor offset: asks "ENTER TRANS CODE: " on row 22 and writes the code's
// text into the lines as words from the cursor on; redraws them and clears row 22. Nothing when
// the user backed up (or escaped) out of the question; else the hint after the inserted text.
std::optional<CursorHint> embedTcode(console::Frame& frame, TcodeFiles& tcodes, int tcodeCount,
                                     std::span<std::string> lines, std::span<const int> positions,
                                     int index, int offset);

}  // namespace entry
