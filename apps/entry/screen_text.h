// Small writing helpers of the entry screens: a text at a ScreenPos in the normal or highlight
// colour, texts padded or cut to a width, and the test for an entry typed as a number.
#pragma once

#include <string>
#include <string_view>

#include "core/console/frame.h"

namespace entry {

// Where a text comes from: the program, or the data files (whose control bytes are shown as
// glyphs, never obeyed).
enum class TextSource { kProgram, kDataFile };

// Writes text at pos in the normal colour.
void writeNormal(console::Frame& frame, int pos, std::string_view text,
                 TextSource source = TextSource::kProgram);
// Writes text at pos in the highlight colour, then selects normal.
void writeHighlight(console::Frame& frame, int pos, std::string_view text,
                    TextSource source = TextSource::kProgram);
// text padded with blanks (or cut) to width characters.
std::string padded(std::string_view text, size_t width);
// text without its trailing blanks.
std::string trimmedRight(std::string_view text);
// text with its letters made upper case.
std::string upperCase(std::string_view text);
// True when text holds nothing but blanks.
bool isBlank(std::string_view text);
// An entry is a number when every non-blank character lies between "." and "9" and none is "/"
// (an all-blank entry counts as the number 0); otherwise it is a name or short code.
bool isNumberEntry(std::string_view text);
// A whole number as the suite writes one into a message: a leading and a trailing blank.
std::string blankedNumber(double value);
// A whole number of units (cents, hundredths) as the editor's value text ("-15000").
std::string unitsText(double units);
// A tax rate (a fraction) times 100 in the form "##.### %" (a "%" in front when it overflows).
std::string taxRateText(double rate);
// The 13-character name of a transaction type digit "0" to "7" (blanks for other characters).
std::string_view transTypeName(char digit);
// A number right-justified in three characters, as codes are stored ("  1").
std::string rightThree(double number);

}  // namespace entry
