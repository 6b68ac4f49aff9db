// The account master of the general-ledger product (zjmstr1.dta, 430-byte records): an account's
// number, code, title, class and normal side, and its 36 monthly balances over three fiscal
// years. Bytes this system does not read (offsets 42 and 334) are carried as they are.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records::gl {

// zjmstr1.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 accountNumber: MbfDouble
//      8     2 accountCode: number text; negative = not on file
//     10    30 accountTitle
//     40     1 accountClass: "I" income, "E" expense, other = balance account
//     41     1 normalSide: "D" or "C"
//     42     4 (not read)
//     46   288 36 period balances, MbfDouble: block y (0 current, 1 prior, 2 second prior fiscal
//              year) of 12 periods at 46 + 96 y + 8 p
//    334    96 (not read)
inline constexpr size_t kAccountRecordLength = 430;
inline constexpr size_t kAccountNumberOffset = 0;
inline constexpr size_t kAccountCodeOffset = 8, kAccountCodeWidth = 2;
inline constexpr size_t kAccountTitleOffset = 10, kAccountTitleWidth = 30;
inline constexpr size_t kAccountClassOffset = 40, kNormalSideOffset = 41;
inline constexpr size_t kAccountNotRead42 = 42, kAccountNotRead42Width = 4;
inline constexpr size_t kBalancesOffset = 46, kBalanceWidth = 8;
inline constexpr int kPeriodsPerYear = 12, kYearBlocks = 3;
inline constexpr size_t kBalanceCount = kPeriodsPerYear * kYearBlocks;
inline constexpr size_t kAccountNotRead334 = 334, kAccountNotRead334Width = 96;
inline constexpr std::array<LayoutField, 8> kAccountFields{{
    {"accountNumber", kAccountNumberOffset, 8, FieldEncoding::kMbfDouble},
    {"accountCode", kAccountCodeOffset, kAccountCodeWidth, FieldEncoding::kNumberText},
    {"accountTitle", kAccountTitleOffset, kAccountTitleWidth, FieldEncoding::kText},
    {"accountClass", kAccountClassOffset, 1, FieldEncoding::kFlag},
    {"normalSide", kNormalSideOffset, 1, FieldEncoding::kFlag},
    {"notRead42", kAccountNotRead42, kAccountNotRead42Width, FieldEncoding::kText},
    {"balances", kBalancesOffset, kBalanceWidth* kBalanceCount, FieldEncoding::kFiller},
    {"notRead334", kAccountNotRead334, kAccountNotRead334Width, FieldEncoding::kText},
}};
static_assert(records::layoutIsContiguous(kAccountFields) &&
              records::layoutWidth(kAccountFields) == kAccountRecordLength);

class AccountRecord : public FixedRecord<kAccountRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  double accountNumber() const { return mbfDouble(kAccountNumberOffset); }
  void setAccountNumber(double n) { setDouble(kAccountNumberOffset, n); }
  double accountCode() const { return number(kAccountCodeOffset, kAccountCodeWidth); }
  // The two characters as stored, copied into every journal line of the account.
  std::string accountCodeText() const { return text(kAccountCodeOffset, kAccountCodeWidth); }
  void setAccountCode(double code) { setNumber(kAccountCodeOffset, kAccountCodeWidth, code); }
  std::string accountTitle() const { return text(kAccountTitleOffset, kAccountTitleWidth); }
  void setAccountTitle(const std::string& t) {
    setText(kAccountTitleOffset, kAccountTitleWidth, t);
  }
  char accountClass() const { return static_cast<char>(bytes()[kAccountClassOffset]); }
  void setAccountClass(char c) { bytes()[kAccountClassOffset] = static_cast<uint8_t>(c); }
  // Income and expense accounts keep only their period; every other class carries forward.
  bool isBalanceAccount() const { return accountClass() != 'I' && accountClass() != 'E'; }
  char normalSide() const { return static_cast<char>(bytes()[kNormalSideOffset]); }
  void setNormalSide(char c) { bytes()[kNormalSideOffset] = static_cast<uint8_t>(c); }

  // REQUIRES: 0 <= year < 3, 0 <= period < 12.
  double balance(int year, int period) const { return mbfDouble(balanceOffset(year, period)); }
  void setBalance(int year, int period, double v) { setDouble(balanceOffset(year, period), v); }
  static constexpr size_t balanceOffset(int year, int period) {
    return kBalancesOffset + kBalanceWidth * static_cast<size_t>(kPeriodsPerYear * year + period);
  }
};

}  // namespace records::gl
