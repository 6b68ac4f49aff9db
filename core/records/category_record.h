// Categories (qkcat.dta, 30 bytes): the record number is the category number; the one field is
// the category's description.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qkcat.dta
// OFFSET WIDTH DESCRIPTION
//      0    30 categoryText: the category's description
inline constexpr size_t kCategoryTextOffset = 0, kCategoryTextWidth = 30;

inline constexpr std::array<LayoutField, 1> kCategoryFields{{
    {"categoryText", kCategoryTextOffset, kCategoryTextWidth, FieldEncoding::kText},
}};
static_assert(layoutIsContiguous(kCategoryFields) &&
              layoutWidth(kCategoryFields) == kCategoryRecordLength);

class CategoryRecord : public FixedRecord<kCategoryRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  std::string categoryText() const { return text(kCategoryTextOffset, kCategoryTextWidth); }
  void setCategoryText(std::string_view t) { setText(kCategoryTextOffset, kCategoryTextWidth, t); }
};

}  // namespace records
