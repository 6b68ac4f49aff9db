// Word wrap of a block of "SA" lines (the description block of the entry screens): words that do
// not fit at the end of a line move to the next line and cascade down the block; deleting pulls
// words back, and a line emptied that way lets the lines below it move up. Text pushed past the
// last line is dropped. The block works on the caller's line texts and redraws what it changes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/field_def.h"
#include "core/console/frame.h"

namespace console {

class WrapBlock {
 public:
  // lines: the texts of the block's lines, top to bottom (the caller's storage, which must outlive
  // the block); positions: the ScreenPos of each line; width: W of every line.
  // REQUIRES: positions.size() == lines.size(), width >= 2.
  WrapBlock(std::span<std::string> lines, std::vector<int> positions, int width);

  int lineCount() const { return static_cast<int>(lines_.size()); }
  int width() const { return width_; }
  int position(int index) const { return positions_.at(index); }
  // REQUIRES: 0 <= index < lineCount() (likewise below). The text padded with blanks to W.
  std::string line(int index) const;
  // Stores a line's text, cut or padded to W (nothing is drawn).
  void setLine(int index, std::string_view text);
  // Draws a line at its position in highlight in display form (an all-blank line as W dots).
  void drawLine(Frame& frame, int index) const;
  // The texts of every line, top to bottom, each padded to W.
  std::vector<std::string> texts() const;
  // Puts back texts taken by texts(), drawing each line that differs from them.
  // REQUIRES: texts.size() == lineCount().
  void restore(Frame& frame, const std::vector<std::string>& texts);

  // Forward wrap of line index, whose edit buffer (W characters) now holds a character in its last
  // position; cursor is the offset after the typed character and pushedOut the character insert
  // mode pushed out of the buffer, if any. Cuts the buffer and cascades the cut-off text into the
  // lines below, drawing them. Returns the offset the next line's edit starts at when the cursor
  // was at the end of the line and text moved; 0 otherwise.
  int forwardWrap(Frame& frame, int index, std::string& buffer, int cursor,
                  std::optional<char> pushedOut);

  // Word pull-back after a delete left the last two positions of line index's buffer blank:
  // the first word of the next line comes back when it fits and the cursor is at or before the
  // text end; then the lines below close up. Draws the lines below that changed; returns whether
  // the buffer changed (the caller redraws it).
  bool pullBack(Frame& frame, int index, std::string& buffer, int cursor);

 private:
  bool isLast(int index) const { return index + 1 >= lineCount(); }
  // Puts text in front of line index and passes on what does not fit, down the block.
  void cascade(Frame& frame, int index, std::string text);
  // Closes up the lines below index after the pull-back.
  void closeUp(Frame& frame, int index);

  std::span<std::string> lines_;
  std::vector<int> positions_;
  int width_;
};

// The block of fields first to last of a screen (their values and input positions; W of first).
// REQUIRES: 1 <= first <= last <= screen.count().
WrapBlock blockOfFields(ScreenFields& screen, int first, int last);

}  // namespace console
