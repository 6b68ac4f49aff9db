// The fee transaction record of qkfee.dta, 74 bytes: one time or fee entry of a timekeeper.
// FeeTransactionView gives typed access over a record buffer; the fee transactions of one client
// are chained through nextTrans from the client's firstFee to its lastFee.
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
//    0     8  clientNumber   MbfDouble, copied from the client record
//    8     3  timekeeper     digit code, zero-padded ("001")
//   11     6  transDate      date MMDDYY
//   17     1  billCode       digit code "0" .. "3"
//   18     1  rateCode       digit code "0" .. "9"
//   19     3  tcode          digit code, blank-padded ("  1")
//   22     1  transType      digit code "0" .. "7"
//   23     8  hours          MbfDouble, hundredths of an hour
//   31     8  amount         MbfDouble, cents
//   39     1  holdStatus     flag P print, H hold, D done or deleted, S, U
//   40     1  salesTaxCode   digit code "0" .. "9"
//   41     8  rate           MbfDouble, cents per hour
//   49     3  category       digit code, blank-padded
//   52     8  nextTrans      record link, next fee of the client; 0 for the last
//   60     8  firstDesc      record link into qkfdesc1.dta; 0 = none
//   68     4  clientRecNo    short record link into qkclient.dta
//   72     1  deletedFlag    flag "Y" deleted, blank otherwise
//   73     1  source         flag B billing, R remote, C case management, D data capture
namespace fee_layout {
inline constexpr size_t kClientNumber = 0, kClientNumberWidth = 8;
inline constexpr size_t kTimekeeper = 8, kTimekeeperWidth = 3;
inline constexpr size_t kTransDate = 11, kTransDateWidth = 6;
inline constexpr size_t kBillCode = 17, kBillCodeWidth = 1;
inline constexpr size_t kRateCode = 18, kRateCodeWidth = 1;
inline constexpr size_t kTcode = 19, kTcodeWidth = 3;
inline constexpr size_t kTransType = 22, kTransTypeWidth = 1;
inline constexpr size_t kHours = 23, kHoursWidth = 8;
inline constexpr size_t kAmount = 31, kAmountWidth = 8;
inline constexpr size_t kHoldStatus = 39, kHoldStatusWidth = 1;
inline constexpr size_t kSalesTaxCode = 40, kSalesTaxCodeWidth = 1;
inline constexpr size_t kRate = 41, kRateWidth = 8;
inline constexpr size_t kCategory = 49, kCategoryWidth = 3;
inline constexpr size_t kNextTrans = 52, kNextTransWidth = 8;
inline constexpr size_t kFirstDesc = 60, kFirstDescWidth = 8;
inline constexpr size_t kClientRecNo = 68, kClientRecNoWidth = 4;
inline constexpr size_t kDeletedFlag = 72, kDeletedFlagWidth = 1;
inline constexpr size_t kSource = 73, kSourceWidth = 1;
inline constexpr size_t kRecordLength = 74;
// The fields an entry edits: clientNumber up to category.
inline constexpr size_t kEditedWidth = kNextTrans;

static_assert(kClientNumberWidth + kTimekeeperWidth + kTransDateWidth + kBillCodeWidth +
                  kRateCodeWidth + kTcodeWidth + kTransTypeWidth + kHoursWidth + kAmountWidth +
                  kHoldStatusWidth + kSalesTaxCodeWidth + kRateWidth + kCategoryWidth +
                  kNextTransWidth + kFirstDescWidth + kClientRecNoWidth + kDeletedFlagWidth +
                  kSourceWidth ==
              kRecordLength);
static_assert(kCategory + kCategoryWidth == kNextTrans);
static_assert(kRecordLength == kFeeRecordLength);
}  // namespace fee_layout

// Every field of a fee record, in order, by name.
inline constexpr std::array<LayoutField, 18> kFeeFields = {{
    {"clientNumber", fee_layout::kClientNumber, fee_layout::kClientNumberWidth,
     FieldEncoding::kMbfDouble},
    {"timekeeper", fee_layout::kTimekeeper, fee_layout::kTimekeeperWidth,
     FieldEncoding::kDigitCode},
    {"transDate", fee_layout::kTransDate, fee_layout::kTransDateWidth, FieldEncoding::kDate},
    {"billCode", fee_layout::kBillCode, fee_layout::kBillCodeWidth, FieldEncoding::kDigitCode},
    {"rateCode", fee_layout::kRateCode, fee_layout::kRateCodeWidth, FieldEncoding::kDigitCode},
    {"tcode", fee_layout::kTcode, fee_layout::kTcodeWidth, FieldEncoding::kDigitCode},
    {"transType", fee_layout::kTransType, fee_layout::kTransTypeWidth, FieldEncoding::kDigitCode},
    {"hours", fee_layout::kHours, fee_layout::kHoursWidth, FieldEncoding::kMbfDouble},
    {"amount", fee_layout::kAmount, fee_layout::kAmountWidth, FieldEncoding::kMbfDouble},
    {"holdStatus", fee_layout::kHoldStatus, fee_layout::kHoldStatusWidth, FieldEncoding::kFlag},
    {"salesTaxCode", fee_layout::kSalesTaxCode, fee_layout::kSalesTaxCodeWidth,
     FieldEncoding::kDigitCode},
    {"rate", fee_layout::kRate, fee_layout::kRateWidth, FieldEncoding::kMbfDouble},
    {"category", fee_layout::kCategory, fee_layout::kCategoryWidth, FieldEncoding::kDigitCode},
    {"nextTrans", fee_layout::kNextTrans, fee_layout::kNextTransWidth, FieldEncoding::kLink},
    {"firstDesc", fee_layout::kFirstDesc, fee_layout::kFirstDescWidth, FieldEncoding::kLink},
    {"clientRecNo", fee_layout::kClientRecNo, fee_layout::kClientRecNoWidth,
     FieldEncoding::kShortLink},
    {"deletedFlag", fee_layout::kDeletedFlag, fee_layout::kDeletedFlagWidth, FieldEncoding::kFlag},
    {"source", fee_layout::kSource, fee_layout::kSourceWidth, FieldEncoding::kFlag},
}};
static_assert(layoutIsContiguous(kFeeFields) && layoutWidth(kFeeFields) == kFeeRecordLength);

inline constexpr size_t kFeeTransactionSize = fee_layout::kRecordLength;

// Typed fields of one fee transaction buffer.
class FeeTransactionView {
 public:
  // REQUIRES: rec.size() >= 74.
  explicit FeeTransactionView(std::span<uint8_t> rec) : rec_(rec) {}

  std::span<uint8_t> bytes() const { return rec_; }

  double clientNumber() const { return getMbfDouble(rec_, fee_layout::kClientNumber); }
  void setClientNumber(double v) { setMbfDouble(rec_, fee_layout::kClientNumber, v); }
  std::string timekeeper() const {
    return text(fee_layout::kTimekeeper, fee_layout::kTimekeeperWidth);
  }
  void setTimekeeper(std::string_view v) {
    store(fee_layout::kTimekeeper, fee_layout::kTimekeeperWidth, v);
  }
  std::string transDate() const {
    return text(fee_layout::kTransDate, fee_layout::kTransDateWidth);
  }
  void setTransDate(std::string_view v) {
    store(fee_layout::kTransDate, fee_layout::kTransDateWidth, v);
  }
  char billCode() const { return flag(fee_layout::kBillCode); }
  void setBillCode(char v) { setFlag(fee_layout::kBillCode, v); }
  char rateCode() const { return flag(fee_layout::kRateCode); }
  void setRateCode(char v) { setFlag(fee_layout::kRateCode, v); }
  std::string tcode() const { return text(fee_layout::kTcode, fee_layout::kTcodeWidth); }
  void setTcode(std::string_view v) { store(fee_layout::kTcode, fee_layout::kTcodeWidth, v); }
  char transType() const { return flag(fee_layout::kTransType); }
  void setTransType(char v) { setFlag(fee_layout::kTransType, v); }
  double hours() const { return getMbfDouble(rec_, fee_layout::kHours); }
  void setHours(double v) { setMbfDouble(rec_, fee_layout::kHours, v); }
  double amount() const { return getMbfDouble(rec_, fee_layout::kAmount); }
  void setAmount(double v) { setMbfDouble(rec_, fee_layout::kAmount, v); }
  char holdStatus() const { return flag(fee_layout::kHoldStatus); }
  void setHoldStatus(char v) { setFlag(fee_layout::kHoldStatus, v); }
  char salesTaxCode() const { return flag(fee_layout::kSalesTaxCode); }
  void setSalesTaxCode(char v) { setFlag(fee_layout::kSalesTaxCode, v); }
  double rate() const { return getMbfDouble(rec_, fee_layout::kRate); }
  void setRate(double v) { setMbfDouble(rec_, fee_layout::kRate, v); }
  std::string category() const { return text(fee_layout::kCategory, fee_layout::kCategoryWidth); }
  void setCategory(std::string_view v) {
    store(fee_layout::kCategory, fee_layout::kCategoryWidth, v);
  }
  uint64_t nextTrans() const { return getLink(rec_, fee_layout::kNextTrans); }
  void setNextTrans(uint64_t r) { setLink(rec_, fee_layout::kNextTrans, r); }
  uint64_t firstDesc() const { return getLink(rec_, fee_layout::kFirstDesc); }
  void setFirstDesc(uint64_t r) { setLink(rec_, fee_layout::kFirstDesc, r); }
  uint64_t clientRecNo() const { return getShortLink(rec_, fee_layout::kClientRecNo); }
  void setClientRecNo(uint64_t r) { setShortLink(rec_, fee_layout::kClientRecNo, r); }
  char deletedFlag() const { return flag(fee_layout::kDeletedFlag); }
  void setDeletedFlag(char v) { setFlag(fee_layout::kDeletedFlag, v); }
  char source() const { return flag(fee_layout::kSource); }
  void setSource(char v) { setFlag(fee_layout::kSource, v); }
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
