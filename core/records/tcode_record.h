// Transaction codes (qktcode.dta, 131 bytes; the record number is the code number) and their
// description lines (qktcdesc.dta, 60 bytes; record 1 is a header, lines are records 2 and on).
// A code carries the type copied into every transaction made with it, its default description,
// rate and amount, running totals, the general-ledger accounts and the first description line.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qktcode.dta
// OFFSET WIDTH DESCRIPTION
//      0     1 tcodeType: type digit "0" to "7" (the entries also test "9"), "*" = not in use
//      1     3 tcodeNumberText: the code number as shown on screens
//      4    50 tcodeText: description, default first line of a transaction
//     54     2 tcodeCursorColumn: number text, cursor column after placing the line
//     56     8 tcodeRate: MbfDouble, hourly rate in tenths of a cent
//     64     8 tcodeAmount: MbfDouble, default amount in cents
//     72    32 tcodeTotal1..4: four MbfDouble running totals
//    104     1 tcodeFlag: "N" is tested by the entry programs
//    105     8 glAccountA: MbfDouble general-ledger account
//    113     8 glAccountB: MbfDouble second general-ledger account
//    121     8 firstTcodeDesc: record link into qktcdesc.dta, 0 = none
//    129     1 tcodeClass: "F" fee, "E" expense, "A" advance
//    130     1 tcodeBillCode: default bill code of a cost transaction
inline constexpr size_t kTcodeTypeOffset = 0, kTcodeTypeWidth = 1;
inline constexpr size_t kTcodeNumberTextOffset = 1, kTcodeNumberTextWidth = 3;
inline constexpr size_t kTcodeTextOffset = 4, kTcodeTextWidth = 50;
inline constexpr size_t kTcodeCursorColumnOffset = 54, kTcodeCursorColumnWidth = 2;
inline constexpr size_t kTcodeRateOffset = 56;
inline constexpr size_t kTcodeAmountOffset = 64;
inline constexpr size_t kTcodeTotal1Offset = 72;  // totals 1 to 4 follow 8 bytes apart
inline constexpr size_t kTcodeTotalCount = 4;
inline constexpr size_t kTcodeFlagOffset = 104;
inline constexpr size_t kGlAccountAOffset = 105;
inline constexpr size_t kGlAccountBOffset = 113;
inline constexpr size_t kFirstTcodeDescOffset = 121;
inline constexpr size_t kTcodeClassOffset = 129;
inline constexpr size_t kTcodeBillCodeOffset = 130, kTcodeBillCodeWidth = 1;

inline constexpr std::array<LayoutField, 16> kTcodeFields{{
    {"tcodeType", kTcodeTypeOffset, kTcodeTypeWidth, FieldEncoding::kFlag},
    {"tcodeNumberText", kTcodeNumberTextOffset, kTcodeNumberTextWidth, FieldEncoding::kText},
    {"tcodeText", kTcodeTextOffset, kTcodeTextWidth, FieldEncoding::kText},
    {"tcodeCursorColumn", kTcodeCursorColumnOffset, kTcodeCursorColumnWidth,
     FieldEncoding::kNumberText},
    {"tcodeRate", kTcodeRateOffset, 8, FieldEncoding::kMbfDouble},
    {"tcodeAmount", kTcodeAmountOffset, 8, FieldEncoding::kMbfDouble},
    {"tcodeTotal1", kTcodeTotal1Offset, 8, FieldEncoding::kMbfDouble},
    {"tcodeTotal2", kTcodeTotal1Offset + 8, 8, FieldEncoding::kMbfDouble},
    {"tcodeTotal3", kTcodeTotal1Offset + 16, 8, FieldEncoding::kMbfDouble},
    {"tcodeTotal4", kTcodeTotal1Offset + 24, 8, FieldEncoding::kMbfDouble},
    {"tcodeFlag", kTcodeFlagOffset, 1, FieldEncoding::kFlag},
    {"glAccountA", kGlAccountAOffset, 8, FieldEncoding::kMbfDouble},
    {"glAccountB", kGlAccountBOffset, 8, FieldEncoding::kMbfDouble},
    {"firstTcodeDesc", kFirstTcodeDescOffset, 8, FieldEncoding::kLink},
    {"tcodeClass", kTcodeClassOffset, 1, FieldEncoding::kFlag},
    {"tcodeBillCode", kTcodeBillCodeOffset, kTcodeBillCodeWidth, FieldEncoding::kDigitCode},
}};
static_assert(layoutIsContiguous(kTcodeFields) && layoutWidth(kTcodeFields) == kTcodeRecordLength);

class TcodeRecord : public FixedRecord<kTcodeRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  char tcodeType() const { return static_cast<char>(bytes()[kTcodeTypeOffset]); }
  void setTcodeType(char type) { bytes()[kTcodeTypeOffset] = static_cast<uint8_t>(type); }
  // True unless the type is "*" (code not in use).
  bool inUse() const { return tcodeType() != '*'; }
  std::string tcodeNumberText() const {
    return text(kTcodeNumberTextOffset, kTcodeNumberTextWidth);
  }
  void setTcodeNumberText(std::string_view t) {
    setText(kTcodeNumberTextOffset, kTcodeNumberTextWidth, t);
  }
  std::string tcodeText() const { return text(kTcodeTextOffset, kTcodeTextWidth); }
  void setTcodeText(std::string_view t) { setText(kTcodeTextOffset, kTcodeTextWidth, t); }
  int tcodeCursorColumn() const {
    return static_cast<int>(number(kTcodeCursorColumnOffset, kTcodeCursorColumnWidth));
  }
  void setTcodeCursorColumn(int column) {
    setNumber(kTcodeCursorColumnOffset, kTcodeCursorColumnWidth, column);
  }
  // Tenths of a cent per hour.
  double tcodeRate() const { return mbfDouble(kTcodeRateOffset); }
  void setTcodeRate(double rate) { setDouble(kTcodeRateOffset, rate); }
  // The fee rate taken from the code: the whole part of tcodeRate / 10, in cents per hour.
  double feeRateCents() const { return std::trunc(tcodeRate() / 10); }
  double tcodeAmount() const { return mbfDouble(kTcodeAmountOffset); }
  void setTcodeAmount(double cents) { setDouble(kTcodeAmountOffset, cents); }
  // REQUIRES: 1 <= k <= 4.
  double tcodeTotal(int k) const { return mbfDouble(kTcodeTotal1Offset + 8 * (k - 1)); }
  void setTcodeTotal(int k, double value) { setDouble(kTcodeTotal1Offset + 8 * (k - 1), value); }
  char tcodeFlag() const { return static_cast<char>(bytes()[kTcodeFlagOffset]); }
  void setTcodeFlag(char flag) { bytes()[kTcodeFlagOffset] = static_cast<uint8_t>(flag); }
  double glAccountA() const { return mbfDouble(kGlAccountAOffset); }
  void setGlAccountA(double account) { setDouble(kGlAccountAOffset, account); }
  double glAccountB() const { return mbfDouble(kGlAccountBOffset); }
  void setGlAccountB(double account) { setDouble(kGlAccountBOffset, account); }
  uint64_t firstTcodeDesc() const { return link(kFirstTcodeDescOffset); }
  void setFirstTcodeDesc(uint64_t record) { setRecordLink(kFirstTcodeDescOffset, record); }
  char tcodeClass() const { return static_cast<char>(bytes()[kTcodeClassOffset]); }
  void setTcodeClass(char c) { bytes()[kTcodeClassOffset] = static_cast<uint8_t>(c); }
  char tcodeBillCode() const { return static_cast<char>(bytes()[kTcodeBillCodeOffset]); }
  void setTcodeBillCode(char code) { bytes()[kTcodeBillCodeOffset] = static_cast<uint8_t>(code); }
};

// qktcdesc.dta
// OFFSET WIDTH DESCRIPTION
//      0    50 tcodeDescText: one line
//     50     2 tcodeDescCursorColumn: number text, cursor column of this line
//     52     8 nextTcodeDesc: record link to the next line of the code, 0 for the last
inline constexpr size_t kTcodeDescTextOffset = 0, kTcodeDescTextWidth = 50;
inline constexpr size_t kTcodeDescCursorColumnOffset = 50, kTcodeDescCursorColumnWidth = 2;
inline constexpr size_t kNextTcodeDescOffset = 52;
// Record 1 of qktcdesc.dta is a header; description lines are records 2 and on. Its first 8
// bytes hold the number of description lines, left-stored number text (" 12     ").
inline constexpr size_t kTcodeDescCountOffset = 0, kTcodeDescCountWidth = 8;
inline constexpr uint64_t kFirstTcodeDescRecord = 2;

inline constexpr std::array<LayoutField, 3> kTcodeDescFields{{
    {"tcodeDescText", kTcodeDescTextOffset, kTcodeDescTextWidth, FieldEncoding::kText},
    {"tcodeDescCursorColumn", kTcodeDescCursorColumnOffset, kTcodeDescCursorColumnWidth,
     FieldEncoding::kNumberText},
    {"nextTcodeDesc", kNextTcodeDescOffset, 8, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kTcodeDescFields) &&
              layoutWidth(kTcodeDescFields) == kTcodeDescRecordLength);

class TcodeDescLine : public FixedRecord<kTcodeDescRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  std::string tcodeDescText() const { return text(kTcodeDescTextOffset, kTcodeDescTextWidth); }
  void setTcodeDescText(std::string_view t) {
    setText(kTcodeDescTextOffset, kTcodeDescTextWidth, t);
  }
  int tcodeDescCursorColumn() const {
    return static_cast<int>(number(kTcodeDescCursorColumnOffset, kTcodeDescCursorColumnWidth));
  }
  void setTcodeDescCursorColumn(int column) {
    setNumber(kTcodeDescCursorColumnOffset, kTcodeDescCursorColumnWidth, column);
  }
  uint64_t nextTcodeDesc() const { return link(kNextTcodeDescOffset); }
  void setNextTcodeDesc(uint64_t record) { setRecordLink(kNextTcodeDescOffset, record); }
};

}  // namespace records
