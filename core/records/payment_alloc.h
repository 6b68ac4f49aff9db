// Payment allocation lines (qkpymalc.dta, 19 bytes): the lines a ledger record carries, chained
// from its firstPaymentAlloc through nextPaymentAlloc. Record 1 holds the count of lines as number
// text followed by 11 blanks; lines are records 2 to count + 1. The allocation data is carried.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"
#include "core/records/ledger_record.h"

namespace records {

class RecordFile;

// qkpymalc.dta
// OFFSET WIDTH DESCRIPTION
//      0    11 allocData: allocation data, kept as it is
//     11     8 nextPaymentAlloc: record link, next line of the same ledger record, 0 for the last
inline constexpr size_t kPaymentAllocLength = 19;
inline constexpr size_t kAllocDataOffset = 0, kAllocDataWidth = 11;
inline constexpr size_t kNextPaymentAllocOffset = 11;
// Record 1: the count of lines, number text.
inline constexpr size_t kPaymentAllocCountOffset = 0, kPaymentAllocCountWidth = 8;

inline constexpr std::array<LayoutField, 2> kPaymentAllocFields{{
    {"allocData", kAllocDataOffset, kAllocDataWidth, FieldEncoding::kText},
    {"nextPaymentAlloc", kNextPaymentAllocOffset, 8, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kPaymentAllocFields) &&
              layoutWidth(kPaymentAllocFields) == kPaymentAllocLength);
static_assert(kPaymentAllocLength == kPaymentAllocRecordLength);

class PaymentAllocLine : public FixedRecord<kPaymentAllocLength> {
 public:
  using FixedRecord::FixedRecord;

  std::string allocData() const { return text(kAllocDataOffset, kAllocDataWidth); }
  void setAllocData(std::string_view data) { setText(kAllocDataOffset, kAllocDataWidth, data); }
  uint64_t nextPaymentAlloc() const { return link(kNextPaymentAllocOffset); }
  void setNextPaymentAlloc(uint64_t r) { setRecordLink(kNextPaymentAllocOffset, r); }
};

// The count in record 1 of an open allocation file (reads record 1 into the file's buffer).
uint64_t readPaymentAllocCount(RecordFile& allocs);

// The lines of the chain that starts at firstPaymentAlloc (0 = none), each with its record
// number, in chain order. A link to record 1 or past the end of the file, or a chain longer than
// the file, is a damaged file reported through reportDamagedFile with location.
std::vector<std::pair<uint64_t, PaymentAllocLine>> readPaymentAllocs(RecordFile& allocs,
                                                                     uint64_t firstPaymentAlloc,
                                                                     int location = 0);
// The lines of a ledger record, from its firstPaymentAlloc.
std::vector<std::pair<uint64_t, PaymentAllocLine>> readPaymentAllocs(RecordFile& allocs,
                                                                     const LedgerRecord& ledger,
                                                                     int location = 0);

}  // namespace records
