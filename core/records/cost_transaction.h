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
namespace cost_layout {
inline constexpr size_t kClientNumber = 0, kClientNumberWidth = 8;
inline constexpr size_t kTransDate = 8, kTransDateWidth = 6;
inline constexpr size_t kBillCode = 14, kBillCodeWidth = 1;
inline constexpr size_t kRateCode = 15, kRateCodeWidth = 1;
inline constexpr size_t kTcode = 16, kTcodeWidth = 3;
inline constexpr size_t kTransType = 19, kTransTypeWidth = 1;
inline constexpr size_t kAmount = 20, kAmountWidth = 8;
inline constexpr size_t kHoldStatus = 28, kHoldStatusWidth = 1;
inline constexpr size_t kSalesTaxCode = 29, kSalesTaxCodeWidth = 1;
inline constexpr size_t kNextTrans = 30, kNextTransWidth = 8;
inline constexpr size_t kFirstDesc = 38, kFirstDescWidth = 8;
inline constexpr size_t kClientRecNo = 46, kClientRecNoWidth = 4;
inline constexpr size_t kDeletedFlag = 50, kDeletedFlagWidth = 1;
inline constexpr size_t kStatementNumber = 51, kStatementNumberWidth = 4;
inline constexpr size_t kCostKind = 55, kCostKindWidth = 1;
inline constexpr size_t kSource = 56, kSourceWidth = 1;
inline constexpr size_t kEnteredAmount = 57, kEnteredAmountWidth = 8;
inline constexpr size_t kRecordLength = 65;
// The fields an entry edits: clientNumber up to salesTaxCode, and statementNumber to the end.
inline constexpr size_t kEditedHeadWidth = kNextTrans;
inline constexpr size_t kEditedTail = kStatementNumber;

static_assert(kClientNumberWidth + kTransDateWidth + kBillCodeWidth + kRateCodeWidth + kTcodeWidth +
                  kTransTypeWidth + kAmountWidth + kHoldStatusWidth + kSalesTaxCodeWidth +
                  kNextTransWidth + kFirstDescWidth + kClientRecNoWidth + kDeletedFlagWidth +
                  kStatementNumberWidth + kCostKindWidth + kSourceWidth + kEnteredAmountWidth ==
              kRecordLength);
static_assert(kSalesTaxCode + kSalesTaxCodeWidth == kNextTrans);
static_assert(kRecordLength == kCostRecordLength);
}  // namespace cost_layout

// Every field of a cost record, in order, by name.
inline constexpr std::array<LayoutField, 17> kCostFields = {{
    {"clientNumber", cost_layout::kClientNumber, cost_layout::kClientNumberWidth,
     FieldEncoding::kMbfDouble},
    {"transDate", cost_layout::kTransDate, cost_layout::kTransDateWidth, FieldEncoding::kDate},
    {"billCode", cost_layout::kBillCode, cost_layout::kBillCodeWidth, FieldEncoding::kDigitCode},
    {"rateCode", cost_layout::kRateCode, cost_layout::kRateCodeWidth, FieldEncoding::kDigitCode},
    {"tcode", cost_layout::kTcode, cost_layout::kTcodeWidth, FieldEncoding::kDigitCode},
    {"transType", cost_layout::kTransType, cost_layout::kTransTypeWidth, FieldEncoding::kDigitCode},
    {"amount", cost_layout::kAmount, cost_layout::kAmountWidth, FieldEncoding::kMbfDouble},
    {"holdStatus", cost_layout::kHoldStatus, cost_layout::kHoldStatusWidth, FieldEncoding::kFlag},
    {"salesTaxCode", cost_layout::kSalesTaxCode, cost_layout::kSalesTaxCodeWidth,
     FieldEncoding::kDigitCode},
    {"nextTrans", cost_layout::kNextTrans, cost_layout::kNextTransWidth, FieldEncoding::kLink},
    {"firstDesc", cost_layout::kFirstDesc, cost_layout::kFirstDescWidth, FieldEncoding::kLink},
    {"clientRecNo", cost_layout::kClientRecNo, cost_layout::kClientRecNoWidth,
     FieldEncoding::kShortLink},
    {"deletedFlag", cost_layout::kDeletedFlag, cost_layout::kDeletedFlagWidth,
     FieldEncoding::kFlag},
    {"statementNumber", cost_layout::kStatementNumber, cost_layout::kStatementNumberWidth,
     FieldEncoding::kNumberText},
    {"costKind", cost_layout::kCostKind, cost_layout::kCostKindWidth, FieldEncoding::kFlag},
    {"source", cost_layout::kSource, cost_layout::kSourceWidth, FieldEncoding::kFlag},
    {"enteredAmount", cost_layout::kEnteredAmount, cost_layout::kEnteredAmountWidth,
     FieldEncoding::kMbfDouble},
}};
static_assert(layoutIsContiguous(kCostFields) && layoutWidth(kCostFields) == kCostRecordLength);

inline constexpr size_t kCostTransactionSize = cost_layout::kRecordLength;

// Typed fields of one cost transaction buffer.
class CostTransactionView {
 public:
  // REQUIRES: rec.size() >= 65.
  explicit CostTransactionView(std::span<uint8_t> rec) : rec_(rec) {}

  std::span<uint8_t> bytes() const { return rec_; }

  double clientNumber() const { return getMbfDouble(rec_, cost_layout::kClientNumber); }
  void setClientNumber(double v) { setMbfDouble(rec_, cost_layout::kClientNumber, v); }
  std::string transDate() const {
    return text(cost_layout::kTransDate, cost_layout::kTransDateWidth);
  }
  void setTransDate(std::string_view v) {
    store(cost_layout::kTransDate, cost_layout::kTransDateWidth, v);
  }
  char billCode() const { return flag(cost_layout::kBillCode); }
  void setBillCode(char v) { setFlag(cost_layout::kBillCode, v); }
  char rateCode() const { return flag(cost_layout::kRateCode); }
  void setRateCode(char v) { setFlag(cost_layout::kRateCode, v); }
  std::string tcode() const { return text(cost_layout::kTcode, cost_layout::kTcodeWidth); }
  void setTcode(std::string_view v) { store(cost_layout::kTcode, cost_layout::kTcodeWidth, v); }
  char transType() const { return flag(cost_layout::kTransType); }
  void setTransType(char v) { setFlag(cost_layout::kTransType, v); }
  double amount() const { return getMbfDouble(rec_, cost_layout::kAmount); }
  void setAmount(double v) { setMbfDouble(rec_, cost_layout::kAmount, v); }
  char holdStatus() const { return flag(cost_layout::kHoldStatus); }
  void setHoldStatus(char v) { setFlag(cost_layout::kHoldStatus, v); }
  char salesTaxCode() const { return flag(cost_layout::kSalesTaxCode); }
  void setSalesTaxCode(char v) { setFlag(cost_layout::kSalesTaxCode, v); }
  uint64_t nextTrans() const { return getLink(rec_, cost_layout::kNextTrans); }
  void setNextTrans(uint64_t r) { setLink(rec_, cost_layout::kNextTrans, r); }
  uint64_t firstDesc() const { return getLink(rec_, cost_layout::kFirstDesc); }
  void setFirstDesc(uint64_t r) { setLink(rec_, cost_layout::kFirstDesc, r); }
  uint64_t clientRecNo() const { return getShortLink(rec_, cost_layout::kClientRecNo); }
  void setClientRecNo(uint64_t r) { setShortLink(rec_, cost_layout::kClientRecNo, r); }
  char deletedFlag() const { return flag(cost_layout::kDeletedFlag); }
  void setDeletedFlag(char v) { setFlag(cost_layout::kDeletedFlag, v); }
  std::string statementNumberText() const {
    return text(cost_layout::kStatementNumber, cost_layout::kStatementNumberWidth);
  }
  double statementNumber() const {
    return getNumber(rec_, cost_layout::kStatementNumber, cost_layout::kStatementNumberWidth);
  }
  // Left-stores the statement number text as given ("0000" style, four characters).
  void setStatementNumberText(std::string_view v) {
    store(cost_layout::kStatementNumber, cost_layout::kStatementNumberWidth, v);
  }
  char costKind() const { return flag(cost_layout::kCostKind); }
  void setCostKind(char v) { setFlag(cost_layout::kCostKind, v); }
  char source() const { return flag(cost_layout::kSource); }
  void setSource(char v) { setFlag(cost_layout::kSource, v); }
  double enteredAmount() const { return getMbfDouble(rec_, cost_layout::kEnteredAmount); }
  void setEnteredAmount(double v) { setMbfDouble(rec_, cost_layout::kEnteredAmount, v); }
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
