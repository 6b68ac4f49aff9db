// One description line of a transaction, 58 bytes, in qkfdesc1.dta (fees) or qkedesc1.dta
// (costs): 50 characters of text and the link to the next line of the same transaction.
// A transaction has at most 12 lines, chained from its firstDesc in line order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/layout_field.h"

namespace records {

// OFFSET WIDTH DESCRIPTION
//    0    50  descText   text, one line of description
//   50     8  nextDesc   record link, next line; 0 for the last
namespace description_layout {
inline constexpr size_t kDescText = 0, kDescTextWidth = 50;
inline constexpr size_t kNextDesc = 50, kNextDescWidth = 8;
inline constexpr size_t kRecordLength = 58;
static_assert(kDescTextWidth + kNextDescWidth == kRecordLength);
static_assert(kRecordLength == kFeeDescRecordLength);
}  // namespace description_layout

// Every field of a description line (fee and cost lines alike), in order, by name.
inline constexpr std::array<LayoutField, 2> kDescriptionFields = {{
    {"descText", description_layout::kDescText, description_layout::kDescTextWidth,
     FieldEncoding::kText},
    {"nextDesc", description_layout::kNextDesc, description_layout::kNextDescWidth,
     FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kDescriptionFields) &&
              layoutWidth(kDescriptionFields) == kFeeDescRecordLength);

inline constexpr size_t kDescriptionLineSize = description_layout::kRecordLength;
// The most lines one transaction carries.
inline constexpr size_t kMaxDescriptionLines = 12;

// Typed fields of one description line buffer.
class DescriptionLineView {
 public:
  // REQUIRES: rec.size() >= 58.
  explicit DescriptionLineView(std::span<uint8_t> rec) : rec_(rec) {}

  std::string descText() const {
    return getText(rec_, description_layout::kDescText, description_layout::kDescTextWidth);
  }
  void setDescText(std::string_view v) {
    leftStore(rec_, description_layout::kDescText, description_layout::kDescTextWidth, v);
  }
  uint64_t nextDesc() const { return getLink(rec_, description_layout::kNextDesc); }
  void setNextDesc(uint64_t r) { setLink(rec_, description_layout::kNextDesc, r); }

 private:
  std::span<uint8_t> rec_;
};

}  // namespace records
