/*
 * Converts numbers and text to the raw bytes of a record and back, and cuts or patches records by
 * byte position. The 8- and 4-byte number functions share one encoder and one decoder, told apart
 * by mantissa width and byte count.
 */
#include "office_bytes.h"

#include <cmath>

namespace feetest {
namespace {

// The mantissa goes low byte first, then the exponent plus 128. A nonzero mantissa has its leading
// bit set, so that place can hold the sign instead. For 1.0 in 4 bytes, frexp gives 0.5 and
// exponent 1, the mantissa is 0x800000 and the bytes are 00 00 00 81.
std::string mbf(double value, int mantissaBits, int bytes) {
  std::string out(bytes, '\0');
  if (value == 0) return out;
  int exponent = 0;
  double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, mantissaBits));
  for (int i = 0; i < bytes - 1; ++i) out[i] = static_cast<char>((mantissa >> (8 * i)) & 0xFF);
  uint8_t top = static_cast<uint8_t>(out[bytes - 2]) & 0x7F;
  if (value < 0) top |= 0x80;
  out[bytes - 2] = static_cast<char>(top);
  out[bytes - 1] = static_cast<char>(exponent + 128);
  return out;
}

double readMbf(std::string_view rec, size_t offset, int mantissaBits, int bytes) {
  uint8_t exponent = static_cast<uint8_t>(rec[offset + bytes - 1]);
  if (exponent == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = bytes - 2; i >= 0; --i) {
    uint8_t b = static_cast<uint8_t>(rec[offset + i]);
    // Restores the leading 1 that the sign displaced; the sign itself is read from the record
    // below.
    if (i == bytes - 2) b |= 0x80;
    mantissa = (mantissa << 8) | b;
  }
  bool negative = (static_cast<uint8_t>(rec[offset + bytes - 2]) & 0x80) != 0;
  double value = std::ldexp(static_cast<double>(mantissa), exponent - 128 - mantissaBits);
  return negative ? -value : value;
}

}  // namespace

std::string mbf8(double value) {
  return mbf(value, 56, 8);
}
std::string mbf4(double value) {
  return mbf(value, 24, 4);
}
double readMbf8(std::string_view rec, size_t offset) {
  return readMbf(rec, offset, 56, 8);
}
double readMbf4(std::string_view rec, size_t offset) {
  return readMbf(rec, offset, 24, 4);
}

std::string rightNumber(long long value, size_t width) {
  std::string text = (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
  // A number too long for width loses its leading characters, sign included: 12345 in width 3
  // gives "345".
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

std::string leftText(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

void put(std::string& rec, size_t offset, std::string_view bytes) {
  if (rec.size() < offset + bytes.size()) rec.resize(offset + bytes.size(), ' ');
  rec.replace(offset, bytes.size(), bytes);
}

std::string recordOf(const std::string& contents, size_t length, uint64_t n) {
  size_t start = (n - 1) * length;
  // A last record cut short counts as absent, so the result is length bytes or empty.
  if (start + length > contents.size()) return std::string();
  return contents.substr(start, length);
}

}  // namespace feetest
