#include "core/records/mbf.h"

#include <bit>
#include <cmath>

namespace records {
namespace {

constexpr int kMbfExponentOffset = 894;  // binary64 biased exponent minus the MBF exponent
constexpr int kDoubleFractionBits = 52;
constexpr uint64_t kDoubleFractionMask = (uint64_t{1} << kDoubleFractionBits) - 1;
constexpr int kDoubleExponentMax = 0x7ff;

// A finite, non-zero double taken apart: sign, MBF exponent (may be out of 1..255), fraction.
struct Parts {
  bool negative;
  int exponent;
  uint64_t fraction;  // the 52 fraction bits of binary64
};

Parts split(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleExponentMax);
  return {(bits >> 63) != 0, biased - kMbfExponentOffset, bits & kDoubleFractionMask};
}

double join(bool negative, int mbfExponent, uint64_t fraction) {
  const uint64_t biased = static_cast<uint64_t>(mbfExponent + kMbfExponentOffset);
  return std::bit_cast<double>((uint64_t{negative} << 63) | (biased << kDoubleFractionBits) |
                               fraction);
}

// Writes sign, exponent and the fraction bits below the hidden bit, most significant byte first
// into out[width - 2] down to out[0]; out[width - 1] takes the exponent.
void pack(bool negative, int exponent, uint64_t fraction, std::span<uint8_t> out, size_t width) {
  out[width - 1] = static_cast<uint8_t>(exponent);
  const int fractionBits = static_cast<int>(width - 1) * 8 - 1;
  for (size_t i = 0; i + 1 < width; ++i) out[i] = static_cast<uint8_t>(fraction >> (8 * i));
  out[width - 2] = static_cast<uint8_t>((fraction >> (fractionBits - 7)) & 0x7f);
  if (negative) out[width - 2] |= 0x80;
}

uint64_t unpackFraction(std::span<const uint8_t> bytes, size_t width) {
  uint64_t fraction = bytes[width - 2] & 0x7f;
  for (size_t i = width - 2; i-- > 0;) fraction = (fraction << 8) | bytes[i];
  return fraction;
}

// Drops the lowest `drop` bits of fraction, rounding to nearest with ties to even; a carry out of
// the fraction raises the exponent.
void roundAway(uint64_t& fraction, int& exponent, int drop, int keptBits) {
  if (drop <= 0) return;
  const uint64_t rest = fraction & ((uint64_t{1} << drop) - 1);
  const uint64_t half = uint64_t{1} << (drop - 1);
  fraction >>= drop;
  if (rest > half || (rest == half && (fraction & 1))) ++fraction;
  if (fraction >> keptBits) {
    fraction = 0;
    ++exponent;
  }
}

// Encodes into width bytes (8 or 4) with width * 8 - 9 fraction bits.
void encode(double value, std::span<uint8_t> out, size_t width) {
  for (size_t i = 0; i < width; ++i) out[i] = 0;
  if (value == 0 || std::isnan(value)) return;
  const int fractionBits = static_cast<int>(width - 1) * 8 - 1;
  const uint64_t fullFraction = (uint64_t{1} << fractionBits) - 1;
  Parts p = split(value);
  if (std::isinf(value)) {
    pack(p.negative, 255, fullFraction, out, width);
    return;
  }
  if (p.exponent + kMbfExponentOffset == 0) return;  // subnormal: far below the smallest MBF
  uint64_t fraction = p.fraction;
  if (fractionBits > kDoubleFractionBits) {
    fraction <<= fractionBits - kDoubleFractionBits;
  } else {
    roundAway(fraction, p.exponent, kDoubleFractionBits - fractionBits, fractionBits);
  }
  if (p.exponent < 1) return;
  if (p.exponent > 255) {
    pack(p.negative, 255, fullFraction, out, width);
    return;
  }
  pack(p.negative, p.exponent, fraction, out, width);
}

}  // namespace

double decodeMbfDouble(std::span<const uint8_t> bytes) {
  int exponent = bytes[7];
  if (exponent == 0) return 0.0;
  uint64_t fraction = unpackFraction(bytes, kMbfDoubleWidth);
  roundAway(fraction, exponent, 55 - kDoubleFractionBits, kDoubleFractionBits);
  return join((bytes[6] & 0x80) != 0, exponent, fraction);
}

void encodeMbfDouble(double value, std::span<uint8_t> out) {
  encode(value, out, kMbfDoubleWidth);
}

double decodeMbfSingle(std::span<const uint8_t> bytes) {
  const int exponent = bytes[3];
  if (exponent == 0) return 0.0;
  const uint64_t fraction = unpackFraction(bytes, kMbfSingleWidth);
  return join((bytes[2] & 0x80) != 0, exponent, fraction << (kDoubleFractionBits - 23));
}

void encodeMbfSingle(double value, std::span<uint8_t> out) {
  encode(value, out, kMbfSingleWidth);
}

}  // namespace records
