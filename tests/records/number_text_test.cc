/*
 * Checks how numbers are turned into text and read back. Written text starts with a blank or a
 * minus sign and has no zero before the decimal point; reading is lenient and gives 0 where it
 * finds no number. The fixed-width and zero-filled forms cut off on the left when the number is
 * too long.
 */
#include "core/records/number_text.h"

#include <gtest/gtest.h>

namespace records {
namespace {

TEST(NumberTextTest, WritesSignDigitsAndOnlyTheFractionNeeded) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {123, " 123"},
      {0, " 0"},
      {-0.0, " 0"},
      {-5, "-5"},
      {1.5, " 1.5"},
      {-1.25, "-1.25"},
      {0.5, " .5"},
      {-0.01, "-.01"},
      {1234.56, " 1234.56"},
      {0.1, " .1"},
      {123456, " 123456"},
      {9999999, " 9999999"},
      {1e12, " 1000000000000"},
      {999999999999.99, " 999999999999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberText(c.value), c.text);
  }
}

TEST(NumberTextTest, ReadsAsTheSuiteDoes) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks are skipped wherever they stand, so "1 2 3" is 123. Reading ends at the first character
  // that cannot continue the number: "5-3" gives 5 and "1.2.3" gives 1.2. With no digit read by
  // then, as in "--5", the result is 0.
  const Case cases[] = {
      {"     123", 123},
      {"        ", 0},
      {"", 0},
      {"-5", -5},
      {" 1.5", 1.5},
      {"1 2 3", 123},
      {"12AB", 12},
      {"ABC", 0},
      {"1.2.3", 1.2},
      {" - 7", -7},
      {"+4", 4},
      {"5-3", 5},
      {".25", 0.25},
      {"-", 0},
      {".", 0},
      {"0042", 42},
      {"      0", 0},
      {"12,5", 12},
      {" 1000000000000", 1e12},
      {"1234567890123456", 1234567890123456.0},  // past 15 digits: the general reading
      {"--5", 0},
      {"-12.5", -12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseNumberText(c.text), c.value);
  }
}

TEST(NumberTextTest, HundredthsSurviveWritingAndReading) {
  // From -1000.00 to 1000.00 in steps of 7 cents, so both signs and values below one are covered.
  for (long long cents = -100000; cents <= 100000; cents += 7) {
    const double v = static_cast<double>(cents) / 100;
    ASSERT_EQ(parseNumberText(numberText(v)), v) << cents;
  }
}

TEST(NumberTextTest, FixedWidthKeepsTheRightmostCharacters) {
  EXPECT_EQ(numberTextFixed(123, 8), "     123");
  EXPECT_EQ(numberTextFixed(0, 5), "    0");
  EXPECT_EQ(numberTextFixed(-42, 5), "  -42");
  // The leading digit is lost without an error, so a caller has to choose a width that fits.
  EXPECT_EQ(numberTextFixed(123456, 5), "23456");
  EXPECT_EQ(numberTextFixed(7, 0), "");
}

TEST(NumberTextTest, DigitCodesAreZeroFilled) {
  EXPECT_EQ(zeroFilled(1), "001");
  EXPECT_EQ(zeroFilled(0), "000");
  EXPECT_EQ(zeroFilled(999), "999");
  // The default width is three, and 1234 keeps its last three digits.
  EXPECT_EQ(zeroFilled(1234), "234");
  EXPECT_EQ(zeroFilled(7, 4), "0007");
}

}  // namespace
}  // namespace records
