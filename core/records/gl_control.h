// The ledger control file of the general-ledger product (zjlog.dta, 24-byte record 1): the last
// closed month and the first month of the fiscal year. The other bytes are not read.
#pragma once

#include <array>
#include <cstddef>

#include "core/records/layout_field.h"

namespace records::gl {

// zjlog.dta record 1
// OFFSET WIDTH DESCRIPTION
//      0     8 (not read)
//      8     4 lastClosedMonth: MMYY
//     12     8 (not read)
//     20     2 fiscalFirstMonth: two digits
//     22     2 (not read)
inline constexpr size_t kControlRecordLength = 24;
inline constexpr size_t kLastClosedMonthOffset = 8, kLastClosedMonthWidth = 4;
inline constexpr size_t kFiscalFirstMonthOffset = 20, kFiscalFirstMonthWidth = 2;
inline constexpr std::array<LayoutField, 5> kControlFields{{
    {"notRead0", 0, 8, FieldEncoding::kText},
    {"lastClosedMonth", kLastClosedMonthOffset, kLastClosedMonthWidth, FieldEncoding::kText},
    {"notRead12", 12, 8, FieldEncoding::kText},
    {"fiscalFirstMonth", kFiscalFirstMonthOffset, kFiscalFirstMonthWidth, FieldEncoding::kText},
    {"notRead22", 22, 2, FieldEncoding::kText},
}};
static_assert(records::layoutIsContiguous(kControlFields) &&
              records::layoutWidth(kControlFields) == kControlRecordLength);

}  // namespace records::gl
