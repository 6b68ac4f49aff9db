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
inline constexpr size_t kDescTextOffset = 0, kDescTextWidth = 50;
inline constexpr size_t kNextDescOffset = 50, kNextDescWidth = 8;
static_assert(kDescTextWidth + kNextDescWidth == kFeeDescRecordLength);

// Every field of a description line (fee and cost lines alike), in order, by name.
inline constexpr std::array<LayoutField, 2> kDescriptionFields = {{
    {"descText", kDescTextOffset, kDescTextWidth, FieldEncoding::kText},
    {"nextDesc", kNextDescOffset, kNextDescWidth, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kDescriptionFields) &&
              layoutWidth(kDescriptionFields) == kFeeDescRecordLength);

inline constexpr size_t kDescriptionLineSize = kFeeDescRecordLength;
// The most lines one transaction carries.
inline constexpr size_t kMaxDescriptionLines = 12;

// Typed fields of one description line buffer.
class DescriptionLineView {
 public:
  // REQUIRES: rec.size() >= 58.
  explicit DescriptionLineView(std::span<uint8_t> rec) : rec_(rec) {}

  std::string descText() const { return getText(rec_, kDescTextOffset, kDescTextWidth); }
  void setDescText(std::string_view v) { leftStore(rec_, kDescTextOffset, kDescTextWidth, v); }
  uint64_t nextDesc() const { return getLink(rec_, kNextDescOffset); }
  void setNextDesc(uint64_t r) { setLink(rec_, kNextDescOffset, r); }

 private:
  std::span<uint8_t> rec_;
};

}  // namespace records
