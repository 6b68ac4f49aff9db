/*
 * Checks the helpers that read and write fields at byte offsets in a fixed-length record: padded
 * text, counts, MBF numbers and links between records. The small record and text functions convert
 * between strings and bytes, so a test can put marker characters around a field and see that a
 * store leaves them alone.
 */
#include "core/records/field_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace records {
namespace {

std::vector<uint8_t> record(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string text(const std::vector<uint8_t>& rec) {
  return {rec.begin(), rec.end()};
}

TEST(FieldStoreTest, LeftAndRightStoreFillWithBlanksAndCutAtTheRight) {
  struct Case {
    const char* value;
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {"ABC", "[ABC  ]", "[  ABC]"},
      {"ABCDEFG", "[ABCDE]", "[ABCDE]"},
      {"ABCDE", "[ABCDE]", "[ABCDE]"},
      {"", "[     ]", "[     ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto rec = record("[xxxxx]");
    leftStore(rec, 1, 5, c.value);
    EXPECT_EQ(text(rec), c.left);
    rec = record("[xxxxx]");
    rightStore(rec, 1, 5, c.value);
    EXPECT_EQ(text(rec), c.right);
  }
}

TEST(FieldStoreTest, GetTextKeepsTrailingBlanks) {
  const auto rec = record("..AB  ..");
  EXPECT_EQ(getText(rec, 2, 4), "AB  ");
}

TEST(FieldStoreTest, CountsAreRightStoredNumberText) {
  auto rec = record("|xxxxxxxx|xxxxxxx|");
  storeNumber(rec, 1, 8, 123);
  storeNumber(rec, 10, 7, 0);
  EXPECT_EQ(text(rec), "|     123|      0|");
  EXPECT_EQ(getNumber(rec, 1, 8), 123);
  EXPECT_EQ(getNumber(rec, 10, 7), 0);
  // A count that was never filled in reads as 0 and is not an error.
  auto blanks = record("        ");
  EXPECT_EQ(getNumber(blanks, 0, 8), 0);
}

TEST(FieldStoreTest, MbfFieldsSitAtTheirOffset) {
  auto rec = record("ABCDEFGHIJKLMN");
  // MBF keeps the exponent in the last byte, biased by 128, and the sign in the top bit of the
  // byte before it. 100 is 0.78125 x 2^7, which gives 0x87 after 0x48; -1 is -0.5 x 2^1, which
  // gives 0x81 after 0x80.
  setMbfDouble(rec, 1, 100.0);
  setMbfSingle(rec, 9, -1.0);
  EXPECT_EQ(rec[0], 'A');
  EXPECT_EQ(rec[7], 0x48);
  EXPECT_EQ(rec[8], 0x87);
  EXPECT_EQ(rec[11], 0x80);
  EXPECT_EQ(rec[12], 0x81);
  EXPECT_EQ(rec[13], 'N');
  EXPECT_EQ(getMbfDouble(rec, 1), 100.0);
  EXPECT_EQ(getMbfSingle(rec, 9), -1.0);
}

TEST(FieldStoreTest, LinksHoldRecordNumbers) {
  std::vector<uint8_t> rec(12, 'x');
  for (uint64_t n : {0ULL, 1ULL, 9999999ULL, 999999999999ULL}) {
    setLink(rec, 0, n);
    EXPECT_EQ(getLink(rec, 0), n);
  }
  // A single has 24 bits of precision, so 16777216, or 2^24, is the end of the range in which it
  // holds every whole number exactly.
  setShortLink(rec, 8, 16777216);
  EXPECT_EQ(getShortLink(rec, 8), 16777216u);
  setLink(rec, 0, 0);
  EXPECT_EQ(text(rec).substr(0, 8), std::string(8, '\0'));
  // A value that names no record is damage, never a shorter chain or a neighbouring record.
  for (double damaged : {12.75, -3.0, 0.5, -0.0001, 1e300}) {
    SCOPED_TRACE(damaged);
    setMbfDouble(rec, 0, damaged);
    EXPECT_EQ(getLink(rec, 0), kDamagedLink);
  }
  // The short form reports damage with the same value as the long one, so callers need a single
  // check.
  setMbfSingle(rec, 8, -1);
  EXPECT_EQ(getShortLink(rec, 8), kDamagedLink);
}

TEST(FieldStoreTest, FieldOutsideTheRecordIsRefused) {
  std::vector<uint8_t> rec(10, ' ');
  EXPECT_THROW(getText(rec, 8, 3), std::out_of_range);
  // A start beyond the end is refused even when the field has no width.
  EXPECT_THROW(leftStore(rec, 11, 0, ""), std::out_of_range);
  // Eight bytes from offset 3 would end at 11 in a record of 10; from offset 2 they fit exactly.
  EXPECT_THROW(setMbfDouble(rec, 3, 1.0), std::out_of_range);
  EXPECT_NO_THROW(setMbfDouble(rec, 2, 1.0));
}

TEST(FieldStoreTest, BlankFillBlanksTheWholeBuffer) {
  auto rec = record("abc\x01");
  blankFill(rec);
  EXPECT_EQ(text(rec), "    ");
}

}  // namespace
}  // namespace records
