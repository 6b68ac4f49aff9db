// Archived fee and cost transactions (qkfarch.dta, qkcarch.dta and their rewrites .new, 77
// bytes, in the archive directory): record 1 holds the count as number text; data records hold
// number texts of the archived transaction. "-1" in the first two characters marks a record
// removed by the archive purge.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qkfarch.dta, qkcarch.dta
// OFFSET WIDTH DESCRIPTION
//      0     2 archiveMark: "-1" = removed by the archive purge (overlays archiveClient)
//      0    12 archiveClient: number text
//     12     4 archiveTimekeeper: number text (fee archive only)
//     16     7 archiveTransDate: seven-digit date key, number text
//     23     7 archiveStatementDate: seven-digit date key, number text
//     30     4 (kept as it is)
//     34     4 archiveTcode: number text
//     38    31 (kept as it is)
//     69     4 archiveCategory: number text (fee archive only)
//     73     4 (kept as it is)
inline constexpr size_t kArchiveMarkOffset = 0, kArchiveMarkWidth = 2;
inline constexpr std::string_view kArchiveRemoved = "-1";
inline constexpr size_t kArchiveClientOffset = 0, kArchiveClientWidth = 12;
inline constexpr size_t kArchiveTimekeeperOffset = 12, kArchiveTimekeeperWidth = 4;
inline constexpr size_t kArchiveTransDateOffset = 16, kArchiveDateWidth = 7;
inline constexpr size_t kArchiveStatementDateOffset = 23;
inline constexpr size_t kArchiveTcodeOffset = 34, kArchiveTcodeWidth = 4;
inline constexpr size_t kArchiveCategoryOffset = 69, kArchiveCategoryWidth = 4;

inline constexpr std::array<LayoutField, 9> kArchiveFields{{
    {"archiveClient", kArchiveClientOffset, kArchiveClientWidth, FieldEncoding::kNumberText},
    {"archiveTimekeeper", kArchiveTimekeeperOffset, kArchiveTimekeeperWidth,
     FieldEncoding::kNumberText},
    {"archiveTransDate", kArchiveTransDateOffset, kArchiveDateWidth, FieldEncoding::kNumberText},
    {"archiveStatementDate", kArchiveStatementDateOffset, kArchiveDateWidth,
     FieldEncoding::kNumberText},
    {"kept30", 30, 4, FieldEncoding::kText},
    {"archiveTcode", kArchiveTcodeOffset, kArchiveTcodeWidth, FieldEncoding::kNumberText},
    {"kept38", 38, 31, FieldEncoding::kText},
    {"archiveCategory", kArchiveCategoryOffset, kArchiveCategoryWidth, FieldEncoding::kNumberText},
    {"kept73", 73, 4, FieldEncoding::kText},
}};
static_assert(layoutIsContiguous(kArchiveFields) &&
              layoutWidth(kArchiveFields) == kArchiveRecordLength);

class ArchiveRecord : public FixedRecord<kArchiveRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  bool removed() const { return text(kArchiveMarkOffset, kArchiveMarkWidth) == kArchiveRemoved; }
  // Marks the record removed by writing "-1" over the first two characters.
  void markRemoved() { setText(kArchiveMarkOffset, kArchiveMarkWidth, kArchiveRemoved); }
  double archiveClient() const { return number(kArchiveClientOffset, kArchiveClientWidth); }
  void setArchiveClient(double n) { setNumber(kArchiveClientOffset, kArchiveClientWidth, n); }
  double archiveTimekeeper() const {
    return number(kArchiveTimekeeperOffset, kArchiveTimekeeperWidth);
  }
  void setArchiveTimekeeper(double n) {
    setNumber(kArchiveTimekeeperOffset, kArchiveTimekeeperWidth, n);
  }
  double archiveTransDate() const { return number(kArchiveTransDateOffset, kArchiveDateWidth); }
  void setArchiveTransDate(double key) {
    setNumber(kArchiveTransDateOffset, kArchiveDateWidth, key);
  }
  double archiveStatementDate() const {
    return number(kArchiveStatementDateOffset, kArchiveDateWidth);
  }
  void setArchiveStatementDate(double key) {
    setNumber(kArchiveStatementDateOffset, kArchiveDateWidth, key);
  }
  double archiveTcode() const { return number(kArchiveTcodeOffset, kArchiveTcodeWidth); }
  void setArchiveTcode(double n) { setNumber(kArchiveTcodeOffset, kArchiveTcodeWidth, n); }
  double archiveCategory() const { return number(kArchiveCategoryOffset, kArchiveCategoryWidth); }
  void setArchiveCategory(double n) { setNumber(kArchiveCategoryOffset, kArchiveCategoryWidth, n); }
};

}  // namespace records
