// The single-line field editor of every entry screen: shows a field's value in display form,
// lets the user edit it with the suite's keys, and hands back the new value and the key that
// ended the edit. "SA" lines of a WrapBlock word-wrap into the lines below them.
#pragma once

#include <string>
#include <string_view>

#include "core/console/field_def.h"
#include "core/console/frame.h"

namespace console {

class WrapBlock;

// How an edit ended.
enum class EditEnding {
  EndEnter,          // Enter, Down arrow, or a full "S" field
  EndAdvance,        // F4 at the first position
  EndBackUp,         // F3 at the first position
  EndEscape,         // the escape key at the first position (sets escapeRequested)
  EndF5,             // F5 at the first position
  EndEmbed,          // F2; the result's offset is the cursor offset
  EndLeftPastStart,  // moved left from the first position
};

// The ending's name as qxkeys prints it ("EndEnter" ...).
std::string_view endingName(EditEnding ending);

// One field to edit. The one-shot options (the range, allow*, suppressDisplay, startOffset) are
// switched off by editField when the edit ends, so a caller sets them again for each field.
struct EditRequest {
  int position = 0;          // ScreenPos of the first character
  std::string type = "A";    // type code of the field tables
  double width = 1;          // W or W.D; REQUIRES: W >= 1
  std::string value;         // "D"/"AD": the amount in units of 10^-D; else at most W characters
  double lowest = 0;         // range tested on accepting, unless highest is 0
  double highest = 0;        // 0 = no range test
  bool allowEscape = false;  // the escape key ends the edit at the first position
  bool allowNavigation = false;  // F3 and F4 end the edit at the first position
  bool allowEmbed = false;       // F2 ends the edit anywhere
  bool allowF5 = false;          // F5 ends the edit at the first position
  bool suppressDisplay = false;  // the caller has drawn the value already
  int startOffset = 0;           // cursor offset to start at (from word wrap)
  bool insertMode = false;       // start in insert mode (carried from a full "SA" line)
  WrapBlock* block = nullptr;    // the block of "SA" lines this field is a line of, if any
  int blockLine = 0;             // this field's line in the block (0 = first)
};

// What an edit produced.
struct EditResult {
  std::string text;    // display form, W characters ("D"/"AD": the number with its point)
  std::string digits;  // "D"/"AD" with D > 0: the display form without its point
  double number = 0;   // the value of the text ("D"/"AD": the amount, 123.45)
  double units = 0;    // "D"/"AD": the amount in units of 10^-D (12345); else as number
  int offset = 0;      // cursor offset at the end (-1 after EndLeftPastStart)
  EditEnding ending = EditEnding::EndEnter;
  bool insertMode = false;  // insert mode still on: a full "SA" line accepted in insert mode
  int nextStartOffset = 0;  // where the next line's edit starts after a word wrap (else 0)
};

// Edits one field (type "M" goes to editDateField) and resets request's one-shot options.
EditResult editField(Frame& frame, EditRequest& request);

// The date field of an entry screen: request.value is the date in entry form (empty = the
// placeholder MMDDYY), request's escape and navigation options apply to the month. Refuses an
// impossible date (a part left with a placeholder letter included) with "INVALID DATE" at 2330,
// whichever way the date was reached. Returns the entry form in text and the ending;
// after EndLeftPastStart, EndEscape, EndAdvance or EndBackUp the value is the one given.
// With displayOnly the date is only written.
EditResult editDateField(Frame& frame, EditRequest& request, bool displayOnly = false);

// The request for a field of a screen table: its input position, type, width and current value,
// navigation as its flag says. REQUIRES: 1 <= field <= screen.count().
EditRequest requestForField(const ScreenFields& screen, int field);

// Switches request's one-shot options off, as every edit does when it ends.
void resetOptions(EditRequest& request);

// Writes request's value in display form at its position in highlight, then selects normal.
void showField(Frame& frame, const EditRequest& request);

// The display form of a value of that type and width, as showField writes it ("S"/"P" kinds
// with an all-blank value: W dots). "D"/"AD" values are in units of 10^-D.
std::string displayForm(std::string_view type, double width, std::string_view value);

}  // namespace console
