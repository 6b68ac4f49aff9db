// Receipt allocation totals (qkpymt.dta, 123 bytes): record 1 holds the count n; records 2 to
// n + 1 carry month- and year-to-date totals of a client, chained per client from the client's
// firstReceiptAlloc through nextReceiptAlloc. Bytes this system does not read are kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

// qkpymt.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 clientNumber: MbfDouble
//      8     1 receiptStatus: "D" = deleted
//      9     2 (kept as it is)
//     11     8 mtdTotal1: MbfDouble
//     19     8 mtdTotal2: MbfDouble
//     27     8 mtdBase: MbfDouble, reset to carriedBalance when the month is cleared
//     35     8 ytdTotal1: MbfDouble
//     43     8 ytdTotal2: MbfDouble
//     51     8 ytdBase: MbfDouble, reset to carriedBalance when the year is cleared
//     59    24 (kept as it is)
//     83     8 carriedBalance: MbfDouble
//     91     8 nextReceiptAlloc: record link, 0 for the client's last
//     99     8 mtdTotal3: MbfDouble
//    107     8 ytdTotal3: MbfDouble
//    115     8 (kept as it is)
inline constexpr size_t kReceiptClientOffset = 0;
inline constexpr size_t kReceiptStatusOffset = 8;
inline constexpr size_t kMtdTotal1Offset = 11;
inline constexpr size_t kMtdTotal2Offset = 19;
inline constexpr size_t kMtdBaseOffset = 27;
inline constexpr size_t kYtdTotal1Offset = 35;
inline constexpr size_t kYtdTotal2Offset = 43;
inline constexpr size_t kYtdBaseOffset = 51;
inline constexpr size_t kCarriedBalanceOffset = 83;
inline constexpr size_t kNextReceiptAllocOffset = 91;
inline constexpr size_t kMtdTotal3Offset = 99;
inline constexpr size_t kYtdTotal3Offset = 107;

inline constexpr std::array<LayoutField, 15> kReceiptAllocFields{{
    {"clientNumber", kReceiptClientOffset, 8, FieldEncoding::kMbfDouble},
    {"receiptStatus", kReceiptStatusOffset, 1, FieldEncoding::kFlag},
    {"kept9", 9, 2, FieldEncoding::kFiller},
    {"mtdTotal1", kMtdTotal1Offset, 8, FieldEncoding::kMbfDouble},
    {"mtdTotal2", kMtdTotal2Offset, 8, FieldEncoding::kMbfDouble},
    {"mtdBase", kMtdBaseOffset, 8, FieldEncoding::kMbfDouble},
    {"ytdTotal1", kYtdTotal1Offset, 8, FieldEncoding::kMbfDouble},
    {"ytdTotal2", kYtdTotal2Offset, 8, FieldEncoding::kMbfDouble},
    {"ytdBase", kYtdBaseOffset, 8, FieldEncoding::kMbfDouble},
    {"kept59", 59, 24, FieldEncoding::kFiller},
    {"carriedBalance", kCarriedBalanceOffset, 8, FieldEncoding::kMbfDouble},
    {"nextReceiptAlloc", kNextReceiptAllocOffset, 8, FieldEncoding::kLink},
    {"mtdTotal3", kMtdTotal3Offset, 8, FieldEncoding::kMbfDouble},
    {"ytdTotal3", kYtdTotal3Offset, 8, FieldEncoding::kMbfDouble},
    {"kept115", 115, 8, FieldEncoding::kFiller},
}};
static_assert(layoutIsContiguous(kReceiptAllocFields) &&
              layoutWidth(kReceiptAllocFields) == kReceiptAllocRecordLength);

class ReceiptAlloc : public FixedRecord<kReceiptAllocRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  double clientNumber() const { return mbfDouble(kReceiptClientOffset); }
  void setClientNumber(double n) { setDouble(kReceiptClientOffset, n); }
  char receiptStatus() const { return static_cast<char>(bytes()[kReceiptStatusOffset]); }
  void setReceiptStatus(char s) { bytes()[kReceiptStatusOffset] = static_cast<uint8_t>(s); }
  bool deleted() const { return receiptStatus() == 'D'; }
  double mtdTotal1() const { return mbfDouble(kMtdTotal1Offset); }
  void setMtdTotal1(double v) { setDouble(kMtdTotal1Offset, v); }
  double mtdTotal2() const { return mbfDouble(kMtdTotal2Offset); }
  void setMtdTotal2(double v) { setDouble(kMtdTotal2Offset, v); }
  double mtdTotal3() const { return mbfDouble(kMtdTotal3Offset); }
  void setMtdTotal3(double v) { setDouble(kMtdTotal3Offset, v); }
  double mtdBase() const { return mbfDouble(kMtdBaseOffset); }
  void setMtdBase(double v) { setDouble(kMtdBaseOffset, v); }
  double ytdTotal1() const { return mbfDouble(kYtdTotal1Offset); }
  void setYtdTotal1(double v) { setDouble(kYtdTotal1Offset, v); }
  double ytdTotal2() const { return mbfDouble(kYtdTotal2Offset); }
  void setYtdTotal2(double v) { setDouble(kYtdTotal2Offset, v); }
  double ytdTotal3() const { return mbfDouble(kYtdTotal3Offset); }
  void setYtdTotal3(double v) { setDouble(kYtdTotal3Offset, v); }
  double ytdBase() const { return mbfDouble(kYtdBaseOffset); }
  void setYtdBase(double v) { setDouble(kYtdBaseOffset, v); }
  double carriedBalance() const { return mbfDouble(kCarriedBalanceOffset); }
  void setCarriedBalance(double v) { setDouble(kCarriedBalanceOffset, v); }
  uint64_t nextReceiptAlloc() const { return link(kNextReceiptAllocOffset); }
  void setNextReceiptAlloc(uint64_t r) { setRecordLink(kNextReceiptAllocOffset, r); }
};

// A receipt allocation record with the record number it was read from.
struct ReceiptAllocAt {
  uint64_t record;
  ReceiptAlloc alloc;
};

// REQUIRES: 2 <= record. Reads one record of qkpymt.dta.
ReceiptAlloc readReceiptAlloc(RecordFile& receipts, uint64_t record);

// The client's records from firstReceiptAlloc along nextReceiptAlloc (deleted ones included;
// the caller decides). A link outside records 2 to count + 1, or a chain longer than the count,
// is reported as a damaged file.
std::vector<ReceiptAllocAt> walkReceiptAllocs(RecordFile& receipts, uint64_t firstReceiptAlloc);

}  // namespace records
