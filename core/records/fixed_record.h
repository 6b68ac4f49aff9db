// A record of one fixed length held by value: the bytes as they stand in the file, with the
// typed field helpers the layout classes build their named accessors on. A new record starts as
// blanks, as every new record of the suite does; bytes no accessor names are carried unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records/field_store.h"
#include "core/records/number_text.h"

namespace records {

template <size_t L>
class FixedRecord {
 public:
  static constexpr size_t kLength = L;

  // A record of blanks.
  FixedRecord() { bytes_.fill(' '); }
  // A copy of the first L bytes. REQUIRES: bytes.size() >= L.
  explicit FixedRecord(std::span<const uint8_t> bytes) {
    std::copy_n(bytes.begin(), L, bytes_.begin());
  }

  std::span<uint8_t> bytes() { return bytes_; }
  std::span<const uint8_t> bytes() const { return bytes_; }
  // Copies the record into a buffer of at least L bytes (a RecordFile buffer before write).
  void copyTo(std::span<uint8_t> out) const {
    std::copy(bytes_.begin(), bytes_.end(), out.begin());
  }

 protected:
  // Typed reads and writes of the field at offset (see field_store.h); setText stores left,
  // setRight stores right, setNumber writes number text right-justified in the full width.
  std::string text(size_t offset, size_t width) const { return getText(bytes_, offset, width); }
  void setText(size_t offset, size_t width, std::string_view value) {
    leftStore(bytes_, offset, width, value);
  }
  void setRight(size_t offset, size_t width, std::string_view value) {
    rightStore(bytes_, offset, width, value);
  }
  double number(size_t offset, size_t width) const { return getNumber(bytes_, offset, width); }
  // The same bytes as a right store of numberText(value) whenever that fits; a value of 0 or
  // more with exactly width digits drops the sign blank and keeps every digit ("29" in a
  // two-character column, "1260115" in a seven-character date key), where a right store would
  // cut its last digit.
  void setNumber(size_t offset, size_t width, double value) {
    if (value < 0) {
      storeNumber(bytes_, offset, width, value);
    } else {
      setText(offset, width, numberTextFixed(value, width));
    }
  }
  double mbfDouble(size_t offset) const { return getMbfDouble(bytes_, offset); }
  void setDouble(size_t offset, double value) { setMbfDouble(bytes_, offset, value); }
  double mbfSingle(size_t offset) const { return getMbfSingle(bytes_, offset); }
  void setSingle(size_t offset, double value) { setMbfSingle(bytes_, offset, value); }
  uint64_t link(size_t offset) const { return getLink(bytes_, offset); }
  void setRecordLink(size_t offset, uint64_t record) { setLink(bytes_, offset, record); }

 private:
  std::array<uint8_t, L> bytes_;
};

}  // namespace records
