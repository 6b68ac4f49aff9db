/*
 * Turns doubles into the suite's number text and reads such text back. Writing goes through
 * numberText, which the fixed-width form then pads or cuts. Reading has two separate scanners:
 * parseNumberText, which passes over blanks and hands fractions and long numbers to a slower
 * general path, and numericValue, which stops at a blank and feeds the integer conversions. The
 * functions share no state, and text without a number reads as 0 instead of failing.
 */
#include "core/records/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace records {
namespace {

// The shortest fixed-point digits of a non-negative value that read back to the same double.
std::string shortestDigits(double magnitude) {
  // Fixed notation needs at most 309 digits for the largest double and under 330 characters for
  // the smallest, so the conversion fits.
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  std::string digits(buf, result.ptr);
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return digits;
}

// The general reading, with a fraction: the characters of the number gathered, then converted.
double parseDecimalText(std::string_view text) {
  std::string cleaned;
  bool seenPoint = false;
  for (char c : text) {
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && cleaned.empty()) {
      cleaned += c;
    } else if (c >= '0' && c <= '9') {
      cleaned += c;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      cleaned += c;
    } else {
      break;
    }
  }
  const bool negative = !cleaned.empty() && cleaned[0] == '-';
  const size_t start = (!cleaned.empty() && (cleaned[0] == '-' || cleaned[0] == '+')) ? 1 : 0;
  double value = 0;
  // from_chars takes no leading "+", so the sign is stepped over and applied afterwards. An empty
  // text, a lone "." or a value out of range ends as 0.
  const std::from_chars_result r =
      std::from_chars(cleaned.data() + start, cleaned.data() + cleaned.size(), value);
  if (r.ec != std::errc()) return 0;
  return negative ? -value : value;
}

}  // namespace

std::string numberText(double value) {
  const bool negative = value < 0;
  std::string text(1, negative ? '-' : ' ');
  // -0.0 is not below 0, so fabs clears its sign; otherwise the text would be " -0".
  text += shortestDigits(negative ? -value : std::fabs(value));
  return text;
}

double parseNumberText(std::string_view text) {
  // Whole numbers (the counts, codes and date keys of the files) are read in place; up to 15
  // digits they convert to a double exactly, as the general reading does.
  constexpr int kExactDigits = 15;
  uint64_t whole = 0;
  int digits = 0;
  bool negative = false;
  bool signed_ = false;
  for (char c : text) {
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && digits == 0 && !signed_) {
      negative = c == '-';
      signed_ = true;
    } else if (c >= '0' && c <= '9') {
      // The general reading starts again from the whole text, so nothing gathered here is carried
      // over. Leading zeros count as digits too.
      if (++digits > kExactDigits) return parseDecimalText(text);
      whole = whole * 10 + static_cast<uint64_t>(c - '0');
    } else if (c == '.') {
      return parseDecimalText(text);
    } else {
      break;
    }
  }
  const double value = static_cast<double>(whole);
  return negative ? -value : value;
}

std::string numberTextFixed(double value, size_t width) {
  // Width 6 turns 12.5 into "  12.5"; width 3 turns -1234 into "234", losing the sign.
  const std::string padded = std::string(width, ' ') + numberText(value);
  return padded.substr(padded.size() - width);
}

std::string zeroFilled(int value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() > width) return digits.substr(digits.size() - width);
  return std::string(width - digits.size(), '0') + digits;
}

double numericValue(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  bool negative = false;
  // Digits must follow the sign directly: "- 5" gives 0 here, but -5 in parseNumberText.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  size_t end = 0;
  bool point = false;
  while (end < text.size() &&
         (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
    point = point || text[end] == '.';
    ++end;
  }
  double value = 0;
  std::string digits(text.substr(0, end));
  if (digits.empty() || digits == ".") return 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return negative ? -value : value;
}

int roundedInt(double number) {
  double value = std::round(number);
  // Clamped before the cast, because converting a double outside int's range is undefined.
  if (value > 2147483647.0) return 2147483647;
  if (value < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

int integerValue(std::string_view text) {
  return roundedInt(numericValue(text));
}

}  // namespace records
