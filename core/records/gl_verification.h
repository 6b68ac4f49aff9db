// The verification file of the general-ledger product (zjver01.dta, 9-byte records): record 1
// holds the entry count, entry k is record k + 1 and names a journal line added or changed.
#pragma once

#include <array>
#include <cstddef>

#include "core/records/layout_field.h"

namespace records::gl {

// Record 1: offset 0, 8 characters of number text, the count; offset 8 is not read.
// Entry k, record k + 1
// OFFSET WIDTH DESCRIPTION
//      0     8 lineRecord: MbfDouble, the journal line's record number
//      8     1 change: "1" added, "2" changed
inline constexpr size_t kVerificationRecordLength = 9;
inline constexpr size_t kVerificationCountOffset = 0, kVerificationCountWidth = 8;
inline constexpr size_t kVerificationLineOffset = 0, kVerificationChangeOffset = 8;
inline constexpr char kVerificationAdded = '1', kVerificationChanged = '2';
inline constexpr std::array<LayoutField, 2> kVerificationFields{{
    {"lineRecord", kVerificationLineOffset, 8, FieldEncoding::kLink},
    {"change", kVerificationChangeOffset, 1, FieldEncoding::kFlag},
}};
static_assert(records::layoutIsContiguous(kVerificationFields) &&
              records::layoutWidth(kVerificationFields) == kVerificationRecordLength);

}  // namespace records::gl
