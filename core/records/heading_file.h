// The statement heading texts (qxheader.dta, 62 bytes, looked for in the current directory):
// each record is a 60-character text and the number of its characters in use. Records 44 to 53
// hold the names of the ten statement format codes.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qxheader.dta
// OFFSET WIDTH DESCRIPTION
//      0    60 headingText
//     60     2 headingUsed: number text, characters of headingText in use
inline constexpr size_t kHeadingTextOffset = 0, kHeadingTextWidth = 60;
inline constexpr size_t kHeadingUsedOffset = 60, kHeadingUsedWidth = 2;
// The records of the ten statement format code names.
inline constexpr int kFirstFormatNameRecord = 44;
inline constexpr int kFormatNameCount = 10;

inline constexpr std::array<LayoutField, 2> kHeadingFields{{
    {"headingText", kHeadingTextOffset, kHeadingTextWidth, FieldEncoding::kText},
    {"headingUsed", kHeadingUsedOffset, kHeadingUsedWidth, FieldEncoding::kNumberText},
}};
static_assert(layoutIsContiguous(kHeadingFields) &&
              layoutWidth(kHeadingFields) == kHeaderRecordLength);

class HeadingRecord : public FixedRecord<kHeaderRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  std::string headingText() const { return text(kHeadingTextOffset, kHeadingTextWidth); }
  int headingUsed() const {
    return static_cast<int>(number(kHeadingUsedOffset, kHeadingUsedWidth));
  }
  // The first headingUsed characters (0 to 60; values outside are held to that range).
  std::string label() const;
  // Stores the text and its length (cut at 60 characters).
  void setLabel(std::string_view label);
};

}  // namespace records
