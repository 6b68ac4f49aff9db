/*
 * Keeps the screen in memory; rows and columns count from 1 while the arrays count from 0. Text
 * and raw glyphs both pass through put, which wraps by way of lineFeed, and lineFeed scrolls when
 * the cursor is already on the last row.
 */
#include "core/console/screen_grid.h"

#include <algorithm>

namespace console {

ScreenGrid::ScreenGrid() {
  clear();
}

void ScreenGrid::moveTo(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

int ScreenGrid::write(std::string_view text) {
  int bells = 0;
  for (char c : text) {
    uint8_t code = static_cast<uint8_t>(c);
    if (code == 7) {
      ++bells;
    } else if (code == 13) {
      column_ = 1;
    } else if (code == 10) {
      lineFeed();
    } else {
      put(code);
    }
  }
  return bells;
}

void ScreenGrid::writeGlyphs(std::string_view codes) {
  for (char c : codes) put(static_cast<uint8_t>(c));
}

void ScreenGrid::newLine() {
  column_ = 1;
  lineFeed();
}

void ScreenGrid::clear() {
  for (auto& line : cells_) line.fill(Cell{' ', colour_});
  row_ = 1;
  column_ = 1;
}

std::string ScreenGrid::rowText(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[column - 1] = static_cast<char>(cell(row, column).code);
  }
  return text;
}

void ScreenGrid::put(uint8_t code) {
  cells_[row_ - 1][column_ - 1] = Cell{code, colour_};
  // The wrap is immediate: a character put at row 25, column 80 scrolls at once, so row 1 is lost
  // and the character ends up in row 24.
  if (++column_ > kColumns) {
    column_ = 1;
    lineFeed();
  }
}

void ScreenGrid::lineFeed() {
  if (row_ < kRows) {
    ++row_;
    return;
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{' ', colour_});
}

}  // namespace console
