// The suite's number text: a blank for a value of 0 or more or "-" for a negative one, the digits
// without leading zeros, a point and fraction digits only when the value is not whole; no
// trailing blank. Reading skips blanks anywhere, takes an optional sign, digits and at most one
// point, and stops at the first other character; text that does not begin with a number is 0.
// A value below 1 keeps no leading zero (" .5"); the fraction has the fewest digits that read
// back to the same double.
#pragma once

#include <string>
#include <string_view>

namespace records {

std::string numberText(double value);
double parseNumberText(std::string_view text);
// numberText(value) right-justified in exactly width characters (the leftmost ones cut).
std::string numberTextFixed(double value, size_t width);
// A digit code of the suite: the whole number zero-filled to width digits ("001"); only its last
// width digits are kept. REQUIRES: value >= 0.
std::string zeroFilled(int value, size_t width = 3);

// The numeric value of a typed or handed-over text: leading blanks skipped, an optional sign,
// digits with at most one point; reading stops at the first other character (blanks inside
// end it too, unlike parseNumberText); no digits give 0.
double numericValue(std::string_view text);
// A number rounded to the nearest integer (halves away from zero), held within int.
int roundedInt(double number);
// numericValue rounded to the nearest integer.
int integerValue(std::string_view text);

}  // namespace records
