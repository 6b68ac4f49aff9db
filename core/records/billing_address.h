// Billing addresses (qkbillto.dta, 183 bytes): record 1 holds the count n; records 2 to n + 1
// hold address records, contiguous per client after a reorganization, the first of a client
// named by its firstBillTo. "DELETE" in billToMark marks a deleted record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

// qkbillto.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 clientNumber: MbfDouble
//      8     6 billToMark: "DELETE" marks a deleted record
//     14   169 address data, kept as it is
inline constexpr size_t kBillToClientOffset = 0;
inline constexpr size_t kBillToMarkOffset = 8, kBillToMarkWidth = 6;
inline constexpr size_t kBillToDataOffset = 14, kBillToDataWidth = 169;
inline constexpr std::string_view kBillToDeleted = "DELETE";

inline constexpr std::array<LayoutField, 3> kBillToFields{{
    {"clientNumber", kBillToClientOffset, 8, FieldEncoding::kMbfDouble},
    {"billToMark", kBillToMarkOffset, kBillToMarkWidth, FieldEncoding::kText},
    {"addressData", kBillToDataOffset, kBillToDataWidth, FieldEncoding::kText},
}};
static_assert(layoutIsContiguous(kBillToFields) &&
              layoutWidth(kBillToFields) == kBillToRecordLength);

class BillToRecord : public FixedRecord<kBillToRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  double clientNumber() const { return mbfDouble(kBillToClientOffset); }
  void setClientNumber(double n) { setDouble(kBillToClientOffset, n); }
  std::string billToMark() const { return text(kBillToMarkOffset, kBillToMarkWidth); }
  void setBillToMark(std::string_view mark) { setText(kBillToMarkOffset, kBillToMarkWidth, mark); }
  bool deleted() const { return billToMark() == kBillToDeleted; }
  std::string addressData() const { return text(kBillToDataOffset, kBillToDataWidth); }
  void setAddressData(std::string_view data) { setText(kBillToDataOffset, kBillToDataWidth, data); }
};

// A billing address with the record number it was read from.
struct BillToAt {
  uint64_t record;
  BillToRecord address;
};

// The client's billing addresses: from firstBillTo on, the records while their clientNumber is
// the client's, stopping after record count + 1; records marked "DELETE" are skipped. A
// firstBillTo of 0 gives none; one outside records 2 to count + 1 is reported as a damaged file.
std::vector<BillToAt> readBillTo(RecordFile& addresses, uint64_t firstBillTo, double clientNumber);

}  // namespace records
