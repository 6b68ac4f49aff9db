/*
 * Derives the station suffix, the number layouts and the network mode from the hand-over values,
 * then serves the shared screen operations through the Console. Each way of ending a run closes
 * the record files and flushes the console before it throws ProgramEnd, so control never returns
 * to the caller.
 */
#include "core/console/frame.h"

#include <cmath>
#include <cstdio>

#include "core/console/key_help.h"
#include "core/records/client_files.h"
#include "core/records/record_file.h"

namespace console {
namespace {

constexpr int kIgnoredKeyCode = 31;
constexpr std::string_view kAnyKeyPrompt = "DEPRESS ANY KEY TO CONTINUE";
constexpr std::string_view kReloadingMenu = "...RELOADING MENU...";
constexpr int kPromptPos = 2200;
constexpr int kReloadingPos = 1529;

}  // namespace

// The width is a minimum: 123.45 in width 8 with 2 decimals gives two blanks and "123.45", while a
// longer number runs past the width instead of being cut.
std::string formatClientNumber(double number, const ClientNumberLayout& layout) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", layout.width, layout.decimals, number);
  return text;
}

// Format 12.4 gives width 12, decimals 4 and 12 - 4 - 1 = 7 digits before the point, the 1 being
// the point itself. Only one decimal digit is read.
ClientNumberLayout layoutFromFormat(double format) {
  ClientNumberLayout layout;
  layout.width = static_cast<int>(std::floor(format));
  // The first decimal digit; the small term keeps 12.4 from reading as 12.399...
  layout.decimals = static_cast<int>(std::floor(10 * format - 10 * layout.width + 1e-4));
  layout.digitsBeforePoint =
      layout.decimals >= 1 ? layout.width - layout.decimals - 1 : layout.width;
  return layout;
}

std::string stationSuffixFor(int stationNumber) {
  std::string text(1, '0');
  text += std::to_string(stationNumber);
  // Station 7 gives "07", 12 gives "012" and so "12", and 123 keeps only "23".
  return text.substr(text.size() - 2);
}

// The derived members read values_, not the moved-from parameter, so values_ must stay declared
// before them. They are computed once: a later change through handover() does not reach them.
Frame::Frame(Console& console, HandoverValues values)
    : console_(console),
      values_(std::move(values)),
      stationSuffix_(stationSuffixFor(values_.stationNumber())),
      clientLayout_(layoutFromFormat(values_.clientNumberFormat())),
      accountLayout_(layoutFromFormat(values_.glAccountFormat())),
      networkMode_(integerValue(values_.networkType())) {}

std::string Frame::dataFile(std::string_view name) const {
  return fileIn(values_.dataPath(), name);
}

std::string Frame::fileIn(std::string_view prefix, std::string_view name) const {
  return records::dataFileName(prefix, name);
}

void Frame::positionCursor(int pos) {
  int row = pos / 100;
  int column = pos - 100 * row;
  // Position 1529 is row 15, column 29 counted from 0, which moveTo takes as column 30.
  console_.moveTo(row, column + 1);
  console_.showCursor(true);
}

void Frame::selectHighlight() {
  console_.setColour(values_.highlightColour());
}

void Frame::selectHighlightLine() {
  selectHighlight();
  console_.newLine();
}

void Frame::selectHighlightBlink() {
  console_.setColour(values_.highlightColour() + 16);
}

void Frame::selectNormal() {
  console_.setColour(values_.normalColour());
}

void Frame::selectNormalLine() {
  selectNormal();
  console_.newLine();
}

void Frame::selectNormalBlink() {
  console_.setColour(values_.normalColour() + 16);
}

void Frame::clearScreen() {
  console_.clear();
  console_.setColour(values_.screenColour());
}

void Frame::waitForAnyKey() {
  const KeyHelpScope help(
      {"THIS PROMPT", {"ANY KEY: GO ON", "ESC: STOP, WHERE THE SCREEN OFFERS IT"}});
  // Keys typed ahead are drained first, or one of them would answer the wait at once.
  while (console_.pollKey()) {
  }
  bool prompt = reportDestination == "P" || displayWhilePrinting == "N";
  if (prompt) {
    positionCursor(kPromptPos);
    selectHighlight();
    write(kAnyKeyPrompt);
    selectNormal();
  }
  console_.flush();
  for (;;) {
    Key key = console_.readKey();
    // The flag is only ever set here, so a caller that tests it must clear it beforehand.
    if (key.code == values_.keyEscape()) escapeRequested = 1;
    if (key.code != kIgnoredKeyCode) break;
  }
  if (prompt) {
    positionCursor(kPromptPos);
    // Seventy blanks from the same position cover the whole prompt.
    write(std::string(70, ' '));
  }
}

void Frame::returnToMenu() {
  endRun(ProgramEnd{});
}

void Frame::returnToMenuAfterError(int errorNumber) {
  ProgramEnd end;
  end.exitStatus = 1;
  end.errorNumber = errorNumber;
  endRun(end);
}

// Unlike endRun, this leaves the screen as it stands and shows no reloading message.
void Frame::startSiblingProgram(std::string_view program) {
  records::RecordFile::closeAll();
  console_.flush();
  throw ProgramEnd{ProgramEnd::Kind::kSibling, std::string(program), 0, 0};
}

void Frame::leaveToSystem() {
  records::RecordFile::closeAll();
  console_.flush();
  throw ProgramEnd{ProgramEnd::Kind::kExit, "", 0, 0};
}

void Frame::endRun(ProgramEnd end) {
  records::RecordFile::closeAll();
  clearScreen();
  positionCursor(kReloadingPos);
  selectHighlight();
  write(kReloadingMenu);
  console_.flush();
  throw end;
}

}  // namespace console
