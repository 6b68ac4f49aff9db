// The wv sibling product's master files, read only: wvmstr.key (256 bytes, record 1 holds the
// count of key entries as 8 characters of number text) and wvmstr.dta (231 bytes, a client
// number, a code and the amounts the work-in-process report prints).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// wvmstr.key record 1
// OFFSET WIDTH DESCRIPTION
//      0     8 entry count, number text
//      8   248 (not read)
inline constexpr size_t kWvKeyCountOffset = 0, kWvKeyCountWidth = 8;
inline constexpr std::array<LayoutField, 2> kWvKeyHeaderFields{{
    {"entryCount", kWvKeyCountOffset, kWvKeyCountWidth, FieldEncoding::kNumberText},
    {"notRead", 8, 248, FieldEncoding::kFiller},
}};
static_assert(layoutIsContiguous(kWvKeyHeaderFields) &&
              layoutWidth(kWvKeyHeaderFields) == kWvKeyRecordLength);

// wvmstr.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 clientNumber: MbfDouble
//      8   151 (not read)
//    159     3 wvCode
//    162     8 wvAmount1: MbfDouble, printed by the work-in-process report
//    170     8 (not read)
//    178     8 wvAmount2: MbfDouble
//    186    45 (not read)
inline constexpr size_t kWvClientOffset = 0;
inline constexpr size_t kWvCodeOffset = 159, kWvCodeWidth = 3;
inline constexpr size_t kWvAmount1Offset = 162;
inline constexpr size_t kWvAmount2Offset = 178;

inline constexpr std::array<LayoutField, 7> kWvMasterFields{{
    {"clientNumber", kWvClientOffset, 8, FieldEncoding::kMbfDouble},
    {"notRead8", 8, 151, FieldEncoding::kFiller},
    {"wvCode", kWvCodeOffset, kWvCodeWidth, FieldEncoding::kText},
    {"wvAmount1", kWvAmount1Offset, 8, FieldEncoding::kMbfDouble},
    {"notRead170", 170, 8, FieldEncoding::kFiller},
    {"wvAmount2", kWvAmount2Offset, 8, FieldEncoding::kMbfDouble},
    {"notRead186", 186, 45, FieldEncoding::kFiller},
}};
static_assert(layoutIsContiguous(kWvMasterFields) &&
              layoutWidth(kWvMasterFields) == kWvMasterRecordLength);

class WvMasterRecord : public FixedRecord<kWvMasterRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  double clientNumber() const { return mbfDouble(kWvClientOffset); }
  void setClientNumber(double n) { setDouble(kWvClientOffset, n); }
  std::string wvCode() const { return text(kWvCodeOffset, kWvCodeWidth); }
  void setWvCode(std::string_view code) { setText(kWvCodeOffset, kWvCodeWidth, code); }
  double wvAmount1() const { return mbfDouble(kWvAmount1Offset); }
  void setWvAmount1(double v) { setDouble(kWvAmount1Offset, v); }
  double wvAmount2() const { return mbfDouble(kWvAmount2Offset); }
  void setWvAmount2(double v) { setDouble(kWvAmount2Offset, v); }
};

}  // namespace records
