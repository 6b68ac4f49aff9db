/*
 * Shows the progress of a run on a console frame through the ReorgProgress interface. draw()
 * clears the screen and lays out the fixed texts, so it must come before the counts and status
 * texts that are written over it. A position is the row times 100 plus the column.
 */
#include "apps/reorg/statistics_screen.h"

#include <string>

#include "apps/reorg/reorg_files.h"
#include "apps/reorg/screen_answer.h"
#include "core/console/title_box.h"

namespace reorg {
namespace {

constexpr int kFirstRow = 7;  // the row of file 1
constexpr int kCountWidth = 7;
constexpr int kStatusPosition = 1900;

int columnOf(CountColumn column) {
  switch (column) {
    case CountColumn::kOld:
      return 22;
    case CountColumn::kDeleted:
      return 31;
    case CountColumn::kError:
      return 40;
    default:
      return 49;
  }
}

// A value too wide keeps its last digits: 12345678 in width 7 shows as 2345678, so it can't run
// into the next column.
std::string rightJustified(uint64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() >= width) return digits.substr(digits.size() - width);
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

void showReorgTitle(console::Frame& frame) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kReorgTitle);
}

// 426 is row 4, column 26, so "OLD" ends in column 28, where a 7-character count starting at 22
// ends as well.
constexpr ScreenText kHeadings[] = {
    {426, "OLD    DELETED   ERROR     NEW"},   {500, "FILE NAME"},
    {525, "COUNT    COUNT    COUNT    COUNT"}, {600, "---------"},
    {625, "-----    -----    -----    -----"},
};

void StatisticsScreen::draw() {
  showReorgTitle(frame_);
  writeTexts(frame_, kHeadings);
  for (int row = 1; row <= kStatisticsRows; ++row) {
    writeAt(frame_, (kFirstRow + row - 1) * 100, std::string(kRowNames[row - 1]));
  }
}

// Rows count from 1: the deleted count of row 3 goes to (7 + 3 - 1) * 100 + 31 = 931.
void StatisticsScreen::count(int row, CountColumn column, uint64_t value) {
  writeAt(frame_, (kFirstRow + row - 1) * 100 + columnOf(column),
          rightJustified(value, kCountWidth));
}

// Writes just the characters given, so the tail of a longer earlier text stays unless the new text
// covers it.
void StatisticsScreen::status(std::string_view text) {
  writeAt(frame_, kStatusPosition, std::string(text));
}

}  // namespace reorg
