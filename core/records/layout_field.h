// One named field of a record layout: where it lies, how wide it is and how its bytes are encoded.
// Every layout header offers its fields as a constant table of these, built from its named
// offsets, so that tools (qkdump) can show any record by field name without knowing offsets.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace records {

// How the bytes of a field are read.
enum class FieldEncoding {
  kText,        // characters as stored
  kNumberText,  // decimal number text
  kDigitCode,   // a short code read as a number
  kFlag,        // one character
  kDate,        // MMDDYY text
  kMbfDouble,   // 8-byte MbfDouble
  kMbfSingle,   // 4-byte MbfSingle
  kLink,        // record number in an MbfDouble, 0 = none
  kShortLink,   // record number in an MbfSingle
  kFiller,      // bytes this system carries unchanged
};

struct LayoutField {
  std::string_view name;
  size_t offset;
  size_t width;
  FieldEncoding encoding;
};

// Sum of the widths of a table (the record length when the table covers the record).
template <size_t N>
constexpr size_t layoutWidth(const std::array<LayoutField, N>& fields) {
  size_t sum = 0;
  for (const LayoutField& f : fields) sum += f.width;
  return sum;
}

// True when every field starts where the one before it ends, the first at offset 0.
template <size_t N>
constexpr bool layoutIsContiguous(const std::array<LayoutField, N>& fields) {
  size_t next = 0;
  for (const LayoutField& f : fields) {
    if (f.offset != next) return false;
    next += f.width;
  }
  return true;
}

}  // namespace records
