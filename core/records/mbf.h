// The suite's binary floating-point encodings, little end first in the file.
// MbfDouble: 8 bytes, b7 the exponent E (0 means the value 0), bit 7 of b6 the sign, the 56-bit
// mantissa m = (b6 | 0x80), b5 .. b0; value = +-m / 2^56 * 2^(E - 128). MbfSingle: 4 bytes, the
// same with b3 the exponent and a 24-bit mantissa. Zero is always written as zero bytes.
#pragma once

#include <cstdint>
#include <span>

namespace records {

inline constexpr size_t kMbfDoubleWidth = 8;
inline constexpr size_t kMbfSingleWidth = 4;

// REQUIRES: bytes.size() >= 8. Rounds the 3 fraction bits a double lacks to nearest (ties to
// even); exact for every value written from a double.
double decodeMbfDouble(std::span<const uint8_t> bytes);
// REQUIRES: out.size() >= 8. Rounds to the 55 fraction bits; values beyond the range are clamped.
void encodeMbfDouble(double value, std::span<uint8_t> out);
// REQUIRES: bytes.size() >= 4.
double decodeMbfSingle(std::span<const uint8_t> bytes);
// REQUIRES: out.size() >= 4. Rounds to the 23 fraction bits (as binary32).
void encodeMbfSingle(double value, std::span<uint8_t> out);

}  // namespace records
