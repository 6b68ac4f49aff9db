// Timekeepers (qkempl.dta, 60 bytes): the record number is the timekeeper number. A timekeeper
// has a name, initials, the hourly rates of rate levels 1 to 6 and a level digit.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qkempl.dta
// OFFSET WIDTH DESCRIPTION
//      0    20 timekeeperName
//     20     3 timekeeperInitials, printed beside the timekeeper number
//     23    36 levelRates: six number texts of 6, hourly rates of levels 1 to 6
//     59     1 timekeeperLevel: digit code
inline constexpr size_t kTimekeeperNameOffset = 0, kTimekeeperNameWidth = 20;
inline constexpr size_t kTimekeeperInitialsOffset = 20, kTimekeeperInitialsWidth = 3;
inline constexpr size_t kLevelRatesOffset = 23, kLevelRateWidth = 6, kLevelRateCount = 6;
inline constexpr size_t kTimekeeperLevelOffset = 59, kTimekeeperLevelWidth = 1;

inline constexpr std::array<LayoutField, 9> kTimekeeperFields{{
    {"timekeeperName", kTimekeeperNameOffset, kTimekeeperNameWidth, FieldEncoding::kText},
    {"timekeeperInitials", kTimekeeperInitialsOffset, kTimekeeperInitialsWidth,
     FieldEncoding::kText},
    {"levelRate1", kLevelRatesOffset, kLevelRateWidth, FieldEncoding::kNumberText},
    {"levelRate2", kLevelRatesOffset + kLevelRateWidth, kLevelRateWidth,
     FieldEncoding::kNumberText},
    {"levelRate3", kLevelRatesOffset + 2 * kLevelRateWidth, kLevelRateWidth,
     FieldEncoding::kNumberText},
    {"levelRate4", kLevelRatesOffset + 3 * kLevelRateWidth, kLevelRateWidth,
     FieldEncoding::kNumberText},
    {"levelRate5", kLevelRatesOffset + 4 * kLevelRateWidth, kLevelRateWidth,
     FieldEncoding::kNumberText},
    {"levelRate6", kLevelRatesOffset + 5 * kLevelRateWidth, kLevelRateWidth,
     FieldEncoding::kNumberText},
    {"timekeeperLevel", kTimekeeperLevelOffset, kTimekeeperLevelWidth, FieldEncoding::kDigitCode},
}};
static_assert(layoutIsContiguous(kTimekeeperFields) &&
              layoutWidth(kTimekeeperFields) == kTimekeeperRecordLength);

class TimekeeperRecord : public FixedRecord<kTimekeeperRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  std::string timekeeperName() const { return text(kTimekeeperNameOffset, kTimekeeperNameWidth); }
  void setTimekeeperName(std::string_view name) {
    setText(kTimekeeperNameOffset, kTimekeeperNameWidth, name);
  }
  std::string timekeeperInitials() const {
    return text(kTimekeeperInitialsOffset, kTimekeeperInitialsWidth);
  }
  void setTimekeeperInitials(std::string_view initials) {
    setText(kTimekeeperInitialsOffset, kTimekeeperInitialsWidth, initials);
  }
  // REQUIRES: 1 <= level <= 6.
  double levelRate(int level) const { return number(levelRateOffset(level), kLevelRateWidth); }
  void setLevelRate(int level, double rate) {
    setNumber(levelRateOffset(level), kLevelRateWidth, rate);
  }
  // The level digit as stored (blank when none).
  char timekeeperLevel() const { return static_cast<char>(bytes()[kTimekeeperLevelOffset]); }
  void setTimekeeperLevel(char level) {
    bytes()[kTimekeeperLevelOffset] = static_cast<uint8_t>(level);
  }

 private:
  static size_t levelRateOffset(int level) {
    return kLevelRatesOffset + kLevelRateWidth * static_cast<size_t>(level - 1);
  }
};

}  // namespace records
