// Per-station work files of the reports and the reorganization: the sort file qksortNN.dta
// (16 bytes: sort key and record number; 28 bytes for the name index), the client order list
// qkordNN.key (11 bytes) and the timekeeper totals qktempNN.dta (48 bytes, six MbfDouble).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qksortNN.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 sortKey: MbfDouble
//      8     8 sortRecord: MbfDouble record number
inline constexpr size_t kSortKeyOffset = 0, kSortRecordOffset = 8;
inline constexpr std::array<LayoutField, 2> kSortEntryFields{{
    {"sortKey", kSortKeyOffset, 8, FieldEncoding::kMbfDouble},
    {"sortRecord", kSortRecordOffset, 8, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kSortEntryFields) &&
              layoutWidth(kSortEntryFields) == kReportSortRecordLength);

class SortEntry : public FixedRecord<kReportSortRecordLength> {
 public:
  using FixedRecord::FixedRecord;
  double sortKey() const { return mbfDouble(kSortKeyOffset); }
  void setSortKey(double key) { setDouble(kSortKeyOffset, key); }
  uint64_t sortRecord() const { return link(kSortRecordOffset); }
  void setSortRecord(uint64_t r) { setRecordLink(kSortRecordOffset, r); }
};

// qksortNN.dta of the name index
// OFFSET WIDTH DESCRIPTION
//      0    20 sortName: the key text
//     20     8 sortRecord: MbfDouble record number
inline constexpr size_t kNameSortEntryLength = 28;
inline constexpr size_t kSortNameOffset = 0, kSortNameWidth = 20, kNameSortRecordOffset = 20;
inline constexpr std::array<LayoutField, 2> kNameSortEntryFields{{
    {"sortName", kSortNameOffset, kSortNameWidth, FieldEncoding::kText},
    {"sortRecord", kNameSortRecordOffset, 8, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kNameSortEntryFields) &&
              layoutWidth(kNameSortEntryFields) == kNameSortEntryLength);

class NameSortEntry : public FixedRecord<kNameSortEntryLength> {
 public:
  using FixedRecord::FixedRecord;
  std::string sortName() const { return text(kSortNameOffset, kSortNameWidth); }
  void setSortName(std::string_view name) { setText(kSortNameOffset, kSortNameWidth, name); }
  uint64_t sortRecord() const { return link(kNameSortRecordOffset); }
  void setSortRecord(uint64_t r) { setRecordLink(kNameSortRecordOffset, r); }
};

// qkordNN.key
// OFFSET WIDTH DESCRIPTION
//      0     8 orderClientRecord: MbfDouble record number of the client
//      8     3 orderTimekeeper: digit text, the timekeeper the client is reported under
inline constexpr size_t kOrderClientRecordOffset = 0;
inline constexpr size_t kOrderTimekeeperOffset = 8, kOrderTimekeeperWidth = 3;
inline constexpr std::array<LayoutField, 2> kOrderEntryFields{{
    {"orderClientRecord", kOrderClientRecordOffset, 8, FieldEncoding::kLink},
    {"orderTimekeeper", kOrderTimekeeperOffset, kOrderTimekeeperWidth, FieldEncoding::kDigitCode},
}};
static_assert(layoutIsContiguous(kOrderEntryFields) &&
              layoutWidth(kOrderEntryFields) == kReportOrderKeyRecordLength);

class OrderEntry : public FixedRecord<kReportOrderKeyRecordLength> {
 public:
  using FixedRecord::FixedRecord;
  uint64_t orderClientRecord() const { return link(kOrderClientRecordOffset); }
  void setOrderClientRecord(uint64_t r) { setRecordLink(kOrderClientRecordOffset, r); }
  int orderTimekeeper() const {
    return static_cast<int>(number(kOrderTimekeeperOffset, kOrderTimekeeperWidth));
  }
  void setOrderTimekeeper(int t) { setNumber(kOrderTimekeeperOffset, kOrderTimekeeperWidth, t); }
};

// qktempNN.dta (record t for timekeeper t)
// OFFSET WIDTH DESCRIPTION
//      0     8 billableHours: MbfDouble, hundredths
//      8     8 billableAmount: MbfDouble, cents
//     16     8 writeUp: MbfDouble
//     24     8 writeDown: MbfDouble
//     32     8 nonBillableHours: MbfDouble
//     40     8 nonBillableAmount: MbfDouble
inline constexpr size_t kTimekeeperTotalsValues = 6;
inline constexpr std::array<LayoutField, kTimekeeperTotalsValues> kTimekeeperTotalsFields{{
    {"billableHours", 0, 8, FieldEncoding::kMbfDouble},
    {"billableAmount", 8, 8, FieldEncoding::kMbfDouble},
    {"writeUp", 16, 8, FieldEncoding::kMbfDouble},
    {"writeDown", 24, 8, FieldEncoding::kMbfDouble},
    {"nonBillableHours", 32, 8, FieldEncoding::kMbfDouble},
    {"nonBillableAmount", 40, 8, FieldEncoding::kMbfDouble},
}};
static_assert(layoutIsContiguous(kTimekeeperTotalsFields) &&
              layoutWidth(kTimekeeperTotalsFields) == kReportTempRecordLength);

class TimekeeperTotals : public FixedRecord<kReportTempRecordLength> {
 public:
  using FixedRecord::FixedRecord;
  // REQUIRES: 0 <= i < 6, in the order of kTimekeeperTotalsFields.
  double value(size_t i) const { return mbfDouble(kTimekeeperTotalsFields[i].offset); }
  void setValue(size_t i, double v) { setDouble(kTimekeeperTotalsFields[i].offset, v); }
};

}  // namespace records
