/*
 * Draws the box through positions written as 100 times the row plus the column, the top line in
 * three pieces so that only the title is highlighted.
 */
#include "core/console/title_box.h"

#include <string>

namespace console {

namespace {

constexpr int kInnerWidth = kTitleBoxWidth - 2;

std::string horizontal(int count) {
  // A title longer than 74 characters makes the count negative (75 gives 3 / 2 - 2 = -1); the
  // piece is then empty.
  return std::string(count > 0 ? count : 0, kBoxHorizontal);
}

// One row of the frame: its first character, the middle, its last character.
std::string boxLine(char first, const std::string& middle, char last) {
  std::string line(1, first);
  line.append(middle);
  line.push_back(last);
  return line;
}

}  // namespace

void drawTitleBox(Frame& frame, int topLeft, int height, std::string_view title) {
  if (height < 2) height = 2;
  if (topLeft == 0) topLeft = 100;
  const int topRow = topLeft / 100;
  const int length = static_cast<int>(title.size());
  frame.selectNormal();
  frame.positionCursor(topLeft);
  if (title.empty()) {
    frame.write(boxLine(kBoxTopLeft, horizontal(kInnerWidth), kBoxTopRight));
  } else {
    // The two corners and two blanks take 4 columns. A title of 21 gives left 57 / 2 - 2 = 26 and
    // right 78 - 4 - 21 - 26 = 27, so an odd column goes to the right.
    int left = (kTitleBoxWidth - length) / 2 - 2;
    int right = kTitleBoxWidth - 4 - length - left;
    frame.write(boxLine(kBoxTopLeft, horizontal(left), ' '));
    frame.selectHighlight();
    frame.write(title);
    frame.selectNormal();
    frame.write(boxLine(' ', horizontal(right), kBoxTopRight));
  }
  for (int row = 1; row <= height - 2 && topRow + row <= kRows; ++row) {
    frame.positionCursor(topLeft + 100 * row);
    frame.write(std::string(1, kBoxVertical));
    if (topLeft % 100 + kTitleBoxWidth > kColumns) continue;
    frame.positionCursor(topLeft + 100 * row + kTitleBoxWidth - 1);
    frame.write(std::string(1, kBoxVertical));
  }
  if (topRow + height - 1 > kRows) return;
  frame.positionCursor(topLeft + 100 * (height - 1));
  frame.write(boxLine(kBoxBottomLeft, horizontal(kInnerWidth), kBoxBottomRight));
}

}  // namespace console
