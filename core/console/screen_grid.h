// The 25 x 80 cells of a text screen, each a character code and a colour, with the cursor and
// the way a DOS console writes: each character advances the cursor, past column 80 writing goes
// on at the next row, and past row 25 the screen scrolls up one row. Both consoles draw on one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/console/console.h"

namespace console {

struct Cell {
  uint8_t code = ' ';
  uint8_t colour = 7;
};

class ScreenGrid {
 public:
  ScreenGrid();

  // Rows and columns outside the screen are brought to its nearest edge.
  void moveTo(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }
  void setColour(int colour) { colour_ = static_cast<uint8_t>(colour & 31); }
  int colour() const { return colour_; }
  // Writes as the console does; returns how many bells (code 7) were met, none of them shown.
  int write(std::string_view text);
  // Puts every code as a character, obeying none.
  void writeGlyphs(std::string_view codes);
  void newLine();
  // Every cell blank in the current colour, cursor at row 1, column 1.
  void clear();

  // REQUIRES: 1 <= row <= 25, 1 <= column <= 80.
  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The 80 character codes of a row.
  std::string rowText(int row) const;

 private:
  void put(uint8_t code);
  void lineFeed();

  std::array<std::array<Cell, kColumns>, kRows> cells_;
  int row_ = 1;
  int column_ = 1;
  uint8_t colour_ = 7;
};

}  // namespace console
