// The control record of the reorganization and the clearing (qklog.dta, 70 bytes, records 1 to
// 3): record 1 holds the reporting month, the billed count the last purge kept and the dates of
// the last clearing and purge; record 2 the dates of the last reports; record 3 a copy of record
// 2 made when totals are cleared. A date is "MM/DD/YY" text; one that reads as below 1 (blank,
// or the placeholder "MM/DD/YY" itself) means never and is shown as "MM/DD/YY".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

// qklog.dta record 1
// OFFSET WIDTH DESCRIPTION
//      0     5 reportingMonth: "MM/YY"
//      5    11 (kept as it is)
//     16     8 keptBilledCount: number text, right-justified
//     24     8 mtdClearedDate: "MM/DD/YY"
//     32     8 ytdClearedDate: "MM/DD/YY"
//     40    18 (kept as it is)
//     58     8 lastPurgeDate: "MM/DD/YY"
//     66     4 (kept as it is)
// qklog.dta records 2 and 3
// OFFSET WIDTH DESCRIPTION
//      0     8 lastProductivityReport: "MM/DD/YY"
//      8     8 (kept as it is)
//     16     8 lastCategoryReport: "MM/DD/YY"
//     24     8 (kept as it is)
//     32     8 lastReceiptAllocReport: "MM/DD/YY"
//     40    30 (kept as it is)
inline constexpr size_t kControlDateWidth = 8;
inline constexpr size_t kReportingMonthOffset = 0, kReportingMonthWidth = 5;
inline constexpr size_t kKeptBilledCountOffset = 16, kKeptBilledCountWidth = 8;
inline constexpr size_t kMtdClearedDateOffset = 24;
inline constexpr size_t kYtdClearedDateOffset = 32;
inline constexpr size_t kLastPurgeDateOffset = 58;
inline constexpr size_t kLastProductivityReportOffset = 0;
inline constexpr size_t kLastCategoryReportOffset = 16;
inline constexpr size_t kLastReceiptAllocReportOffset = 32;
// Record numbers of the three control records.
inline constexpr int kControlMainRecord = 1;
inline constexpr int kControlReportRecord = 2;
inline constexpr int kControlReportCopyRecord = 3;
// The text of a date that was never set.
inline constexpr std::string_view kNeverDate = "MM/DD/YY";

inline constexpr std::array<LayoutField, 8> kControlMainFields{{
    {"reportingMonth", kReportingMonthOffset, kReportingMonthWidth, FieldEncoding::kText},
    {"kept5", 5, 11, FieldEncoding::kFiller},
    {"keptBilledCount", kKeptBilledCountOffset, kKeptBilledCountWidth, FieldEncoding::kNumberText},
    {"mtdClearedDate", kMtdClearedDateOffset, kControlDateWidth, FieldEncoding::kText},
    {"ytdClearedDate", kYtdClearedDateOffset, kControlDateWidth, FieldEncoding::kText},
    {"kept40", 40, 18, FieldEncoding::kFiller},
    {"lastPurgeDate", kLastPurgeDateOffset, kControlDateWidth, FieldEncoding::kText},
    {"kept66", 66, 4, FieldEncoding::kFiller},
}};
inline constexpr std::array<LayoutField, 6> kControlReportFields{{
    {"lastProductivityReport", kLastProductivityReportOffset, kControlDateWidth,
     FieldEncoding::kText},
    {"kept8", 8, 8, FieldEncoding::kFiller},
    {"lastCategoryReport", kLastCategoryReportOffset, kControlDateWidth, FieldEncoding::kText},
    {"kept24", 24, 8, FieldEncoding::kFiller},
    {"lastReceiptAllocReport", kLastReceiptAllocReportOffset, kControlDateWidth,
     FieldEncoding::kText},
    {"kept40", 40, 30, FieldEncoding::kFiller},
}};
static_assert(layoutIsContiguous(kControlMainFields) &&
              layoutWidth(kControlMainFields) == kLogRecordLength);
static_assert(layoutIsContiguous(kControlReportFields) &&
              layoutWidth(kControlReportFields) == kLogRecordLength);

class ControlRecord : public FixedRecord<kLogRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  // Record 1.
  std::string reportingMonth() const { return text(kReportingMonthOffset, kReportingMonthWidth); }
  void setReportingMonth(std::string_view mmyy) {
    setText(kReportingMonthOffset, kReportingMonthWidth, mmyy);
  }
  // The month part of reportingMonth as a number (0 when blank).
  int reportingMonthNumber() const { return static_cast<int>(number(kReportingMonthOffset, 2)); }
  double keptBilledCount() const { return number(kKeptBilledCountOffset, kKeptBilledCountWidth); }
  void setKeptBilledCount(double count) {
    setNumber(kKeptBilledCountOffset, kKeptBilledCountWidth, count);
  }
  std::optional<std::string> mtdClearedDate() const { return date(kMtdClearedDateOffset); }
  void setMtdClearedDate(const std::optional<std::string>& d) { setDate(kMtdClearedDateOffset, d); }
  std::optional<std::string> ytdClearedDate() const { return date(kYtdClearedDateOffset); }
  void setYtdClearedDate(const std::optional<std::string>& d) { setDate(kYtdClearedDateOffset, d); }
  std::optional<std::string> lastPurgeDate() const { return date(kLastPurgeDateOffset); }
  void setLastPurgeDate(const std::optional<std::string>& d) { setDate(kLastPurgeDateOffset, d); }

  // Records 2 and 3.
  std::optional<std::string> lastProductivityReport() const {
    return date(kLastProductivityReportOffset);
  }
  void setLastProductivityReport(const std::optional<std::string>& d) {
    setDate(kLastProductivityReportOffset, d);
  }
  std::optional<std::string> lastCategoryReport() const { return date(kLastCategoryReportOffset); }
  void setLastCategoryReport(const std::optional<std::string>& d) {
    setDate(kLastCategoryReportOffset, d);
  }
  std::optional<std::string> lastReceiptAllocReport() const {
    return date(kLastReceiptAllocReportOffset);
  }
  void setLastReceiptAllocReport(const std::optional<std::string>& d) {
    setDate(kLastReceiptAllocReportOffset, d);
  }

  // The date at offset as it is shown: its text, or "MM/DD/YY" when it was never set.
  // REQUIRES: offset is one of the date offsets above for this record.
  std::string dateShown(size_t offset) const {
    return date(offset).value_or(std::string(kNeverDate));
  }

 private:
  std::optional<std::string> date(size_t offset) const;
  void setDate(size_t offset, const std::optional<std::string>& mmddyy);
};

// REQUIRES: 1 <= record <= 3. A record past the end of the file reads as blanks.
ControlRecord readControl(RecordFile& control, int record);
// REQUIRES: 1 <= record <= 3.
void writeControl(RecordFile& control, int record, const ControlRecord& value);

}  // namespace records
