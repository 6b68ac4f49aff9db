/*
 * Places texts on the screen and shapes values into the forms the entry screens show. Both write
 * helpers end with the normal colour selected, so callers need not restore it; the other public
 * helpers work on their arguments alone and never touch the screen.
 */
#include "apps/entry/screen_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/records/number_text.h"

namespace entry {

namespace {

void writeFrom(console::Frame& frame, std::string_view text, TextSource source) {
  if (source == TextSource::kDataFile) {
    frame.writeStored(text);
  } else {
    frame.write(text);
  }
}

}  // namespace

void writeNormal(console::Frame& frame, int pos, std::string_view text, TextSource source) {
  frame.positionCursor(pos);
  frame.selectNormal();
  writeFrom(frame, text, source);
}

void writeHighlight(console::Frame& frame, int pos, std::string_view text, TextSource source) {
  frame.positionCursor(pos);
  frame.selectHighlight();
  writeFrom(frame, text, source);
  frame.selectNormal();
}

std::string padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string trimmedRight(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return std::string(end == text.npos ? std::string_view() : text.substr(0, end + 1));
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  // Going through unsigned char matters because toupper is undefined for the negative values that
  // bytes above 127 can have as char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == text.npos;
}

bool isNumberEntry(std::string_view text) {
  // Only characters are tested, not the form: "12.5" and "1.2.3" pass, while "-5" fails because
  // the minus sign lies below ".".
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || (c >= '.' && c <= '9' && c != '/'); });
}

std::string blankedNumber(double value) {
  return records::numberText(value) + " ";
}

std::string unitsText(double units) {
  char text[64];
  // round takes halves away from zero, so 2.5 gives "3"; the format alone would normally give "2".
  std::snprintf(text, sizeof text, "%.0f", std::round(units));
  return text;
}

std::string rightThree(double number) {
  std::string text = unitsText(number);
  // Longer numbers lose their leading digits: 1234 gives "234", 7 gives "  7".
  return text.size() >= 3 ? text.substr(text.size() - 3) : std::string(3 - text.size(), ' ') + text;
}

std::string taxRateText(double rate) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.3f", rate * 100);
  std::string number = text;
  // A rate of 0.0825 gives " 8.250 %"; 1.5 makes seven characters, one too many, and gives
  // "%150.000 %".
  if (number.size() > 6) number = "%" + number;
  return number + " %";
}

std::string_view transTypeName(char digit) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "NORMAL       ", "REGULAR PYMT ", "FEE PAYMENT  ", "COST PAYMENT ",
      "DESC ONLY (X)", "MISCELLANEOUS", "PROGRESS FEE ", "FINCHG CREDIT"};
  if (digit < '0' || digit > '7') return "             ";
  return kNames[digit - '0'];
}

}  // namespace entry
