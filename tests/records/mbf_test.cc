/*
 * Checks the conversion between doubles and MBF numbers of eight and four bytes: known byte
 * patterns, round trips, rounding and the ends of the range. Small helpers encode a value and
 * either show the bytes as hex or decode them again. The bytes run from the low end of the
 * mantissa up; the byte before the last holds the sign in its top bit, and the last is the
 * exponent, where 81 hex stands for 1.0 and 0 for the number zero.
 */
#include "core/records/mbf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace records {
namespace {

std::string hex(std::span<const uint8_t> bytes) {
  std::string out;
  // Two digits, a blank and the closing zero byte.
  char buf[4];
  for (uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  // Removes the blank after the last byte. At least one byte is required, as pop_back on an empty
  // string is undefined.
  out.pop_back();
  return out;
}

std::string mbfDoubleHex(double value) {
  std::array<uint8_t, 8> bytes;
  encodeMbfDouble(value, bytes);
  return hex(bytes);
}

std::string mbfSingleHex(double value) {
  std::array<uint8_t, 4> bytes;
  encodeMbfSingle(value, bytes);
  return hex(bytes);
}

// The eight-byte form has three fraction bits more than a double, so within its range a value
// comes back unchanged.
double roundTripDouble(double value) {
  std::array<uint8_t, 8> bytes;
  encodeMbfDouble(value, bytes);
  return decodeMbfDouble(bytes);
}

// Comes back unchanged if the value fits the 24 mantissa bits of the short form; otherwise
// rounded.
double roundTripSingle(double value) {
  std::array<uint8_t, 4> bytes;
  encodeMbfSingle(value, bytes);
  return decodeMbfSingle(bytes);
}

TEST(MbfTest, KnownValuesEncodeToTheirBytesAndBack) {
  struct Case {
    double value;
    const char* doubleBytes;
    const char* singleBytes;
  };
  // Traced for 100: it is 1.5625 * 2^6, so the exponent is 81 + 6 = 87 hex, and the fraction .5625
  // * 128 = 72 gives 48 hex. For -0.75 = -1.5 * 2^-1 the exponent is 80, and .5 * 128 = 40 hex
  // plus the sign bit gives C0.
  const Case cases[] = {
      {1.0, "00 00 00 00 00 00 00 81", "00 00 00 81"},
      {2.0, "00 00 00 00 00 00 00 82", "00 00 00 82"},
      {100.0, "00 00 00 00 00 00 48 87", "00 00 48 87"},
      {-1.0, "00 00 00 00 00 00 80 81", "00 00 80 81"},
      {123456.0, "00 00 00 00 00 20 71 91", "00 20 71 91"},
      {0.5, "00 00 00 00 00 00 00 80", "00 00 00 80"},
      {-0.75, "00 00 00 00 00 00 C0 80", "00 00 C0 80"},
      {0.0, "00 00 00 00 00 00 00 00", "00 00 00 00"},
      {-0.0, "00 00 00 00 00 00 00 00", "00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(mbfDoubleHex(c.value), c.doubleBytes);
    EXPECT_EQ(mbfSingleHex(c.value), c.singleBytes);
    EXPECT_EQ(roundTripDouble(c.value), c.value);
    EXPECT_EQ(roundTripSingle(c.value), c.value);
  }
}

TEST(MbfTest, ExponentByteZeroReadsAsZeroWhateverTheOtherBytes) {
  const std::array<uint8_t, 8> d = {0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x00};
  const std::array<uint8_t, 4> s = {0xFF, 0x80, 0xC3, 0x00};
  EXPECT_EQ(decodeMbfDouble(d), 0.0);
  EXPECT_EQ(decodeMbfSingle(s), 0.0);
  // The sign bit is set in BC, yet the zero must be positive. EXPECT_EQ cannot show that, since
  // -0.0 equals 0.0.
  EXPECT_FALSE(std::signbit(decodeMbfDouble(d)));
}

TEST(MbfTest, WholeCentsAndHundredthsRoundTripExactly) {
  // The fixed seed gives the same values on each run.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int64_t> cents(-1000000000000, 1000000000000);
  for (int i = 0; i < 100000; ++i) {
    const double v = static_cast<double>(cents(rng));
    ASSERT_EQ(roundTripDouble(v), v) << v;
    // Most hundredths have no exact binary form; what must return is the same nearest double.
    ASSERT_EQ(roundTripDouble(v / 100), v / 100) << v;
  }
  for (double v : {1e12, -1e12, 999999999999.0, 1e12 - 0.01, 0.01, -0.01, 4294967296.0}) {
    EXPECT_EQ(roundTripDouble(v), v) << v;
  }
}

TEST(MbfTest, SingleRoundsLikeBinary32) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> any(-1e30, 1e30);
  // Values drawn evenly up to 1e30 are hardly ever small, so small ones get a range of their own.
  std::uniform_real_distribution<double> small(-1000, 1000);
  for (int i = 0; i < 50000; ++i) {
    for (double v : {any(rng), small(rng)}) {
      // A float has the same 24 mantissa bits and rounds to nearest even, which makes the cast a
      // fit yardstick.
      ASSERT_EQ(roundTripSingle(v), static_cast<double>(static_cast<float>(v))) << v;
    }
  }
  // Ties go to the even mantissa; every record number up to 2^24 is exact.
  EXPECT_EQ(roundTripSingle(16777217.0), 16777216.0);
  // 16777219 lies midway between 16777218 and 16777220. In steps of 2 these are 8388609 and
  // 8388610, and the even one wins.
  EXPECT_EQ(roundTripSingle(16777219.0), 16777220.0);
  EXPECT_EQ(roundTripSingle(16777215.0), 16777215.0);
  // Rounding up may carry into the exponent.
  EXPECT_EQ(mbfSingleHex(33554431.0), "00 00 00 9A");
}

TEST(MbfTest, DecodingRoundsTheThreeExtraFractionBitsToNearestEven) {
  // 1 + 2^-53: below half of the double's last place goes down, above goes up, a tie goes even.
  struct Case {
    uint8_t low;
    double expected;
  };
  const double ulp = std::ldexp(1.0, -52);
  // The low three bits lie below the double's last place, so 8 is one ulp. 3/8 goes down, 5/8 goes
  // up, the tie 4/8 goes to the even 0, and 0C hex is 12/8, a tie between 1 and 2 that goes to 2.
  const Case cases[] = {{0x03, 1.0}, {0x05, 1.0 + ulp}, {0x04, 1.0}, {0x0C, 1.0 + 2 * ulp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.low));
    const std::array<uint8_t, 8> bytes = {c.low, 0, 0, 0, 0, 0, 0x00, 0x81};
    EXPECT_EQ(decodeMbfDouble(bytes), c.expected);
  }
  // All mantissa bits set at the top exponent: rounding up carries and stays finite.
  const std::array<uint8_t, 8> top = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF};
  // Exponent FF hex is 2^126 and the mantissa is just under 2, so rounding up gives 2^127, which a
  // double holds easily.
  EXPECT_EQ(decodeMbfDouble(top), std::ldexp(1.0, 127));
}

TEST(MbfTest, ValuesOutsideTheRangeClampOrVanish) {
  // Too large a value becomes the largest magnitude with its sign kept: 7F or FF in the byte
  // before the exponent.
  EXPECT_EQ(mbfDoubleHex(1e300), "FF FF FF FF FF FF 7F FF");
  EXPECT_EQ(mbfDoubleHex(-INFINITY), "FF FF FF FF FF FF FF FF");
  EXPECT_EQ(mbfSingleHex(1e300), "FF FF 7F FF");
  EXPECT_EQ(mbfDoubleHex(1e-300), "00 00 00 00 00 00 00 00");
  // NaN has no counterpart in this format and is stored as zero.
  EXPECT_EQ(mbfDoubleHex(NAN), "00 00 00 00 00 00 00 00");
  // The smallest and largest MbfDouble survive the trip.
  EXPECT_EQ(roundTripDouble(std::ldexp(1.0, -128)), std::ldexp(1.0, -128));
  // 2^-128 uses exponent byte 1. One power lower would need 0, which means zero.
  EXPECT_EQ(roundTripDouble(std::ldexp(1.0, -129)), 0.0);
  // All 53 bits of a double set at the top exponent; the next double, 2^127, would need an
  // exponent byte of 256.
  const double largest = std::ldexp(1.0, 126) * (2 - std::ldexp(1.0, -52));
  EXPECT_EQ(roundTripDouble(largest), largest);
}

}  // namespace
}  // namespace records
