// The cost and payment transaction record of qkexp.dta, 65 bytes: expenses, advances, payments
// and credits. CostTransactionView gives typed access over a record buffer; the cost transactions
// of one client are chained through nextTrans from the client's firstCost to its lastCost.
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
//    0     8  clientNumber     MbfDouble
//    8     6  transDate        date MMDDYY
//   14     1  billCode         digit code
//   15     1  rateCode         digit code
//   16     3  tcode            digit code, blank-padded
//   19     1  transType        digit code "0" .. "7"
//   20     8  amount           MbfDouble, cents
//   28     1  holdStatus       flag, values as for fees
//   29     1  salesTaxCode     digit code, "0" = none
//   30     8  nextTrans        record link, next cost of the client; 0 for the last
//   38     8  firstDesc        record link into qkedesc1.dta; 0 = none
//   46     4  clientRecNo      short record link into qkclient.dta
//   50     1  deletedFlag      flag "Y" deleted
//   51     4  statementNumber  number text, four digits
//   55     1  costKind         flag E expense, A advance
//   56     1  source           flag B billing, R remote, T trust, D data capture, A payable
//   57     8  enteredAmount    MbfDouble, the amount as first entered, cents
inline constexpr size_t kCostClientNumberOffset = 0, kCostClientNumberWidth = 8;
inline constexpr size_t kCostTransDateOffset = 8, kCostTransDateWidth = 6;
inline constexpr size_t kCostBillCodeOffset = 14, kCostBillCodeWidth = 1;
inline constexpr size_t kCostRateCodeOffset = 15, kCostRateCodeWidth = 1;
inline constexpr size_t kCostTcodeOffset = 16, kCostTcodeWidth = 3;
inline constexpr size_t kCostTransTypeOffset = 19, kCostTransTypeWidth = 1;
inline constexpr size_t kCostAmountOffset = 20, kCostAmountWidth = 8;
inline constexpr size_t kCostHoldStatusOffset = 28, kCostHoldStatusWidth = 1;
inline constexpr size_t kCostSalesTaxCodeOffset = 29, kCostSalesTaxCodeWidth = 1;
inline constexpr size_t kCostNextTransOffset = 30, kCostNextTransWidth = 8;
inline constexpr size_t kCostFirstDescOffset = 38, kCostFirstDescWidth = 8;
inline constexpr size_t kCostClientRecNoOffset = 46, kCostClientRecNoWidth = 4;
inline constexpr size_t kCostDeletedFlagOffset = 50, kCostDeletedFlagWidth = 1;
inline constexpr size_t kCostStatementNumberOffset = 51, kCostStatementNumberWidth = 4;
inline constexpr size_t kCostKindOffset = 55, kCostKindWidth = 1;
inline constexpr size_t kCostSourceOffset = 56, kCostSourceWidth = 1;
inline constexpr size_t kCostEnteredAmountOffset = 57, kCostEnteredAmountWidth = 8;
// The fields an entry edits: clientNumber up to salesTaxCode, and statementNumber to the end.
inline constexpr size_t kCostEditedHeadWidth = kCostNextTransOffset;
inline constexpr size_t kCostEditedTailOffset = kCostStatementNumberOffset;

static_assert(kCostClientNumberWidth + kCostTransDateWidth + kCostBillCodeWidth +
                  kCostRateCodeWidth + kCostTcodeWidth + kCostTransTypeWidth + kCostAmountWidth +
                  kCostHoldStatusWidth + kCostSalesTaxCodeWidth + kCostNextTransWidth +
                  kCostFirstDescWidth + kCostClientRecNoWidth + kCostDeletedFlagWidth +
                  kCostStatementNumberWidth + kCostKindWidth + kCostSourceWidth +
                  kCostEnteredAmountWidth ==
              kCostRecordLength);
static_assert(kCostSalesTaxCodeOffset + kCostSalesTaxCodeWidth == kCostNextTransOffset);

// Every field of a cost record, in order, by name.
inline constexpr std::array<LayoutField, 17> kCostFields = {{
    {"clientNumber", kCostClientNumberOffset, kCostClientNumberWidth, FieldEncoding::kMbfDouble},
    {"transDate", kCostTransDateOffset, kCostTransDateWidth, FieldEncoding::kDate},
    {"billCode", kCostBillCodeOffset, kCostBillCodeWidth, FieldEncoding::kDigitCode},
    {"rateCode", kCostRateCodeOffset, kCostRateCodeWidth, FieldEncoding::kDigitCode},
    {"tcode", kCostTcodeOffset, kCostTcodeWidth, FieldEncoding::kDigitCode},
    {"transType", kCostTransTypeOffset, kCostTransTypeWidth, FieldEncoding::kDigitCode},
    {"amount", kCostAmountOffset, kCostAmountWidth, FieldEncoding::kMbfDouble},
    {"holdStatus", kCostHoldStatusOffset, kCostHoldStatusWidth, FieldEncoding::kFlag},
    {"salesTaxCode", kCostSalesTaxCodeOffset, kCostSalesTaxCodeWidth, FieldEncoding::kDigitCode},
    {"nextTrans", kCostNextTransOffset, kCostNextTransWidth, FieldEncoding::kLink},
    {"firstDesc", kCostFirstDescOffset, kCostFirstDescWidth, FieldEncoding::kLink},
    {"clientRecNo", kCostClientRecNoOffset, kCostClientRecNoWidth, FieldEncoding::kShortLink},
    {"deletedFlag", kCostDeletedFlagOffset, kCostDeletedFlagWidth, FieldEncoding::kFlag},
    {"statementNumber", kCostStatementNumberOffset, kCostStatementNumberWidth,
     FieldEncoding::kNumberText},
    {"costKind", kCostKindOffset, kCostKindWidth, FieldEncoding::kFlag},
    {"source", kCostSourceOffset, kCostSourceWidth, FieldEncoding::kFlag},
    {"enteredAmount", kCostEnteredAmountOffset, kCostEnteredAmountWidth, FieldEncoding::kMbfDouble},
}};
static_assert(layoutIsContiguous(kCostFields) && layoutWidth(kCostFields) == kCostRecordLength);

inline constexpr size_t kCostTransactionSize = kCostRecordLength;

// Typed fields of one cost transaction buffer.
class CostTransactionView {
 public:
  // REQUIRES: rec.size() >= 65.
  explicit CostTransactionView(std::span<uint8_t> rec) : rec_(rec) {}

  std::span<uint8_t> bytes() const { return rec_; }

  double clientNumber() const { return getMbfDouble(rec_, kCostClientNumberOffset); }
  void setClientNumber(double v) { setMbfDouble(rec_, kCostClientNumberOffset, v); }
  std::string transDate() const { return text(kCostTransDateOffset, kCostTransDateWidth); }
  void setTransDate(std::string_view v) { store(kCostTransDateOffset, kCostTransDateWidth, v); }
  char billCode() const { return flag(kCostBillCodeOffset); }
  void setBillCode(char v) { setFlag(kCostBillCodeOffset, v); }
  char rateCode() const { return flag(kCostRateCodeOffset); }
  void setRateCode(char v) { setFlag(kCostRateCodeOffset, v); }
  std::string tcode() const { return text(kCostTcodeOffset, kCostTcodeWidth); }
  void setTcode(std::string_view v) { store(kCostTcodeOffset, kCostTcodeWidth, v); }
  char transType() const { return flag(kCostTransTypeOffset); }
  void setTransType(char v) { setFlag(kCostTransTypeOffset, v); }
  double amount() const { return getMbfDouble(rec_, kCostAmountOffset); }
  void setAmount(double v) { setMbfDouble(rec_, kCostAmountOffset, v); }
  char holdStatus() const { return flag(kCostHoldStatusOffset); }
  void setHoldStatus(char v) { setFlag(kCostHoldStatusOffset, v); }
  char salesTaxCode() const { return flag(kCostSalesTaxCodeOffset); }
  void setSalesTaxCode(char v) { setFlag(kCostSalesTaxCodeOffset, v); }
  uint64_t nextTrans() const { return getLink(rec_, kCostNextTransOffset); }
  void setNextTrans(uint64_t r) { setLink(rec_, kCostNextTransOffset, r); }
  uint64_t firstDesc() const { return getLink(rec_, kCostFirstDescOffset); }
  void setFirstDesc(uint64_t r) { setLink(rec_, kCostFirstDescOffset, r); }
  uint64_t clientRecNo() const { return getShortLink(rec_, kCostClientRecNoOffset); }
  void setClientRecNo(uint64_t r) { setShortLink(rec_, kCostClientRecNoOffset, r); }
  char deletedFlag() const { return flag(kCostDeletedFlagOffset); }
  void setDeletedFlag(char v) { setFlag(kCostDeletedFlagOffset, v); }
  std::string statementNumberText() const {
    return text(kCostStatementNumberOffset, kCostStatementNumberWidth);
  }
  double statementNumber() const {
    return getNumber(rec_, kCostStatementNumberOffset, kCostStatementNumberWidth);
  }
  // Left-stores the statement number text as given ("0000" style, four characters).
  void setStatementNumberText(std::string_view v) {
    store(kCostStatementNumberOffset, kCostStatementNumberWidth, v);
  }
  char costKind() const { return flag(kCostKindOffset); }
  void setCostKind(char v) { setFlag(kCostKindOffset, v); }
  char source() const { return flag(kCostSourceOffset); }
  void setSource(char v) { setFlag(kCostSourceOffset, v); }
  double enteredAmount() const { return getMbfDouble(rec_, kCostEnteredAmountOffset); }
  void setEnteredAmount(double v) { setMbfDouble(rec_, kCostEnteredAmountOffset, v); }
  // Deleted: status "D" and deleted flag "Y".
  bool isDeleted() const { return holdStatus() == 'D' && deletedFlag() == 'Y'; }

 private:
  std::string text(size_t offset, size_t width) const { return getText(rec_, offset, width); }
  void store(size_t offset, size_t width, std::string_view v) { leftStore(rec_, offset, width, v); }
  char flag(size_t offset) const { return static_cast<char>(rec_[offset]); }
  void setFlag(size_t offset, char v) { rec_[offset] = static_cast<uint8_t>(v); }

  std::span<uint8_t> rec_;
};

}  // namespace records
