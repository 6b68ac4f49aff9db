/*
 * Reads and writes single fields in place in a caller's record buffer. Every access but blankFill
 * first passes through field, which checks offset and width and throws std::out_of_range before a
 * byte is touched. Text moves as raw bytes, number text goes through parseNumberText and
 * numberText, and links are stored as floating-point numbers that toRecordNumber screens when they
 * are read.
 */
#include "core/records/field_store.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/records/mbf.h"
#include "core/records/number_text.h"

namespace records {
namespace {

// The field's bytes; a field reaching past the record is a fault of the caller's layout.
template <typename Byte>
std::span<Byte> field(std::span<Byte> rec, size_t offset, size_t width) {
  // Subtracting after the first test keeps the size_t arithmetic from wrapping, as offset + width
  // could: in a 256-byte record, offset 250 with width 8 fails because 8 > 6.
  if (offset > rec.size() || width > rec.size() - offset) {
    throw std::out_of_range("field at " + std::to_string(offset) + " width " +
                            std::to_string(width) + " outside a record of " +
                            std::to_string(rec.size()) + " bytes");
  }
  return rec.subspan(offset, width);
}

// A stored record number: 0 is none; a negative, fractional or too large value names no record.
uint64_t toRecordNumber(double value) {
  if (value == 0) return 0;
  // Written as !(value >= 1) so that NaN is refused too, since every ordered comparison with it is
  // false. The upper bound is 2^53; below it a double holds every whole number exactly.
  if (!(value >= 1) || value >= 9007199254740992.0 || value != std::floor(value)) {
    return kDamagedLink;
  }
  return static_cast<uint64_t>(value);
}

}  // namespace

std::string getText(std::span<const uint8_t> rec, size_t offset, size_t width) {
  const auto bytes = field(rec, offset, width);
  return std::string(bytes.begin(), bytes.end());
}

void leftStore(std::span<uint8_t> rec, size_t offset, size_t width, std::string_view value) {
  const auto bytes = field(rec, offset, width);
  const size_t n = std::min(width, value.size());
  std::copy_n(value.begin(), n, bytes.begin());
  std::fill(bytes.begin() + n, bytes.end(), ' ');
}

void rightStore(std::span<uint8_t> rec, size_t offset, size_t width, std::string_view value) {
  const auto bytes = field(rec, offset, width);
  const size_t n = std::min(width, value.size());
  // The first n characters of the value end at the field's right edge: "123" in width 5 gives two
  // blanks then 123, while "12345" in width 3 keeps 123.
  std::fill(bytes.begin(), bytes.end() - n, ' ');
  std::copy_n(value.begin(), n, bytes.end() - n);
}

double getNumber(std::span<const uint8_t> rec, size_t offset, size_t width) {
  const auto bytes = field(rec, offset, width);
  return parseNumberText(std::string_view(reinterpret_cast<const char*>(bytes.data()), width));
}

void storeNumber(std::span<uint8_t> rec, size_t offset, size_t width, double value) {
  rightStore(rec, offset, width, numberText(value));
}

double getMbfDouble(std::span<const uint8_t> rec, size_t offset) {
  return decodeMbfDouble(field(rec, offset, kMbfDoubleWidth));
}

void setMbfDouble(std::span<uint8_t> rec, size_t offset, double value) {
  encodeMbfDouble(value, field(rec, offset, kMbfDoubleWidth));
}

double getMbfSingle(std::span<const uint8_t> rec, size_t offset) {
  return decodeMbfSingle(field(rec, offset, kMbfSingleWidth));
}

void setMbfSingle(std::span<uint8_t> rec, size_t offset, double value) {
  encodeMbfSingle(value, field(rec, offset, kMbfSingleWidth));
}

uint64_t getLink(std::span<const uint8_t> rec, size_t offset) {
  return toRecordNumber(getMbfDouble(rec, offset));
}

void setLink(std::span<uint8_t> rec, size_t offset, uint64_t recordNumber) {
  setMbfDouble(rec, offset, static_cast<double>(recordNumber));
}

uint64_t getShortLink(std::span<const uint8_t> rec, size_t offset) {
  // Short links pass the same screening, so a stored 2.5 reads as kDamagedLink.
  return toRecordNumber(getMbfSingle(rec, offset));
}

void setShortLink(std::span<uint8_t> rec, size_t offset, uint64_t recordNumber) {
  setMbfSingle(rec, offset, static_cast<double>(recordNumber));
}

void blankFill(std::span<uint8_t> rec) {
  std::fill(rec.begin(), rec.end(), ' ');
}

}  // namespace records
