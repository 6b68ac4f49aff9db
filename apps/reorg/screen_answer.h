// The short answers the reorganization and the clearing ask for: a field of one or two letters
// at a position, raised to upper case, with how the edit ended.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/console/field_editor.h"
#include "core/console/frame.h"

namespace reorg {

struct Answer {
  std::string text;  // upper case, trailing blanks cut
  console::EditEnding ending = console::EditEnding::EndEnter;
  bool escaped() const { return ending == console::EditEnding::EndEscape; }
  bool backedUp() const {
    return ending == console::EditEnding::EndLeftPastStart ||
           ending == console::EditEnding::EndBackUp;
  }
};

// Edits a type "A" field of width characters at position, starting with value.
Answer askAnswer(console::Frame& frame, int position, int width, const std::string& value,
                 bool allowEscape, bool allowBackUp = false);

// Writes text at position in the normal colour.
void writeAt(console::Frame& frame, int position, const std::string& text);
// Writes text at position in highlight, then selects normal.
void writeHighlightAt(console::Frame& frame, int position, const std::string& text);

// A fixed text of a screen at its position.
struct ScreenText {
  int position;
  std::string_view text;
  bool highlight = false;
};
// Writes the texts in order.
void writeTexts(console::Frame& frame, std::span<const ScreenText> texts);

// Asks at position until the answer is "OK" (the escape key also ends it when allowed).
void askOk(console::Frame& frame, int position, bool allowEscape);

}  // namespace reorg
