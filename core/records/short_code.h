// The short-code indexes qktcode.key (transaction codes) and qkempl.key (timekeepers), 6-byte
// records: record 1 holds the number of entries n as number text; records 2 to n + 1 each hold a
// 3-character short code and the 3-character code number it stands for, in ascending short code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

// qktcode.key, qkempl.key
// OFFSET WIDTH DESCRIPTION
//      0     6 record 1: number of entries n, number text
//      0     3 records 2 to n + 1: shortCode, characters compared in byte order
//      3     3 records 2 to n + 1: codeNumber, number text
inline constexpr size_t kShortCodeCountOffset = 0, kShortCodeCountWidth = 6;
inline constexpr size_t kShortCodeOffset = 0, kShortCodeWidth = 3;
inline constexpr size_t kShortCodeNumberOffset = 3, kShortCodeNumberWidth = 3;
// The key an entry beyond the count reads as.
inline constexpr std::string_view kShortCodeBeyondEnd = "zzz";

inline constexpr std::array<LayoutField, 1> kShortCodeHeaderFields{{
    {"entryCount", kShortCodeCountOffset, kShortCodeCountWidth, FieldEncoding::kNumberText},
}};
inline constexpr std::array<LayoutField, 2> kShortCodeFields{{
    {"shortCode", kShortCodeOffset, kShortCodeWidth, FieldEncoding::kText},
    {"codeNumber", kShortCodeNumberOffset, kShortCodeNumberWidth, FieldEncoding::kNumberText},
}};
static_assert(kTimekeeperKeyRecordLength == kTcodeKeyRecordLength);
static_assert(layoutIsContiguous(kShortCodeFields) &&
              layoutWidth(kShortCodeFields) == kTcodeKeyRecordLength &&
              layoutWidth(kShortCodeHeaderFields) == kTcodeKeyRecordLength);

class ShortCodeEntry : public FixedRecord<kTcodeKeyRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  std::string shortCode() const { return text(kShortCodeOffset, kShortCodeWidth); }
  void setShortCode(std::string_view code) { setText(kShortCodeOffset, kShortCodeWidth, code); }
  int codeNumber() const {
    return static_cast<int>(number(kShortCodeNumberOffset, kShortCodeNumberWidth));
  }
  void setCodeNumber(int code) { setNumber(kShortCodeNumberOffset, kShortCodeNumberWidth, code); }
};

// The number of entries in record 1 of an open index (0 for an empty file).
int shortCodeCount(RecordFile& index);
// Writes the number of entries into record 1.
void writeShortCodeCount(RecordFile& index, int count);
// Entry i (from 1) of an index holding count entries; beyond count its short code is "zzz".
ShortCodeEntry shortCodeEntry(RecordFile& index, int i, int count);

// Binary search of an open index for a short code (compared over 3 characters in byte order,
// a shorter text filled with blanks); the code number of the first entry the search lands on,
// or nothing. An index of 0 entries is not read beyond its count.
std::optional<int> findShortCode(RecordFile& index, std::string_view shortCode);

}  // namespace records
