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
inline constexpr size_t kFeeClientNumberOffset = 0, kFeeClientNumberWidth = 8;
inline constexpr size_t kFeeTimekeeperOffset = 8, kFeeTimekeeperWidth = 3;
inline constexpr size_t kFeeTransDateOffset = 11, kFeeTransDateWidth = 6;
inline constexpr size_t kFeeBillCodeOffset = 17, kFeeBillCodeWidth = 1;
inline constexpr size_t kFeeRateCodeOffset = 18, kFeeRateCodeWidth = 1;
inline constexpr size_t kFeeTcodeOffset = 19, kFeeTcodeWidth = 3;
inline constexpr size_t kFeeTransTypeOffset = 22, kFeeTransTypeWidth = 1;
inline constexpr size_t kFeeHoursOffset = 23, kFeeHoursWidth = 8;
inline constexpr size_t kFeeAmountOffset = 31, kFeeAmountWidth = 8;
inline constexpr size_t kFeeHoldStatusOffset = 39, kFeeHoldStatusWidth = 1;
inline constexpr size_t kFeeSalesTaxCodeOffset = 40, kFeeSalesTaxCodeWidth = 1;
inline constexpr size_t kFeeRateOffset = 41, kFeeRateWidth = 8;
inline constexpr size_t kFeeCategoryOffset = 49, kFeeCategoryWidth = 3;
inline constexpr size_t kFeeNextTransOffset = 52, kFeeNextTransWidth = 8;
inline constexpr size_t kFeeFirstDescOffset = 60, kFeeFirstDescWidth = 8;
inline constexpr size_t kFeeClientRecNoOffset = 68, kFeeClientRecNoWidth = 4;
inline constexpr size_t kFeeDeletedFlagOffset = 72, kFeeDeletedFlagWidth = 1;
inline constexpr size_t kFeeSourceOffset = 73, kFeeSourceWidth = 1;
// The fields an entry edits: clientNumber up to category.
inline constexpr size_t kFeeEditedWidth = kFeeNextTransOffset;

static_assert(kFeeClientNumberWidth + kFeeTimekeeperWidth + kFeeTransDateWidth + kFeeBillCodeWidth +
                  kFeeRateCodeWidth + kFeeTcodeWidth + kFeeTransTypeWidth + kFeeHoursWidth +
                  kFeeAmountWidth + kFeeHoldStatusWidth + kFeeSalesTaxCodeWidth + kFeeRateWidth +
                  kFeeCategoryWidth + kFeeNextTransWidth + kFeeFirstDescWidth +
                  kFeeClientRecNoWidth + kFeeDeletedFlagWidth + kFeeSourceWidth ==
              kFeeRecordLength);
static_assert(kFeeCategoryOffset + kFeeCategoryWidth == kFeeNextTransOffset);

// Every field of a fee record, in order, by name.
inline constexpr std::array<LayoutField, 18> kFeeFields = {{
    {"clientNumber", kFeeClientNumberOffset, kFeeClientNumberWidth, FieldEncoding::kMbfDouble},
    {"timekeeper", kFeeTimekeeperOffset, kFeeTimekeeperWidth, FieldEncoding::kDigitCode},
    {"transDate", kFeeTransDateOffset, kFeeTransDateWidth, FieldEncoding::kDate},
    {"billCode", kFeeBillCodeOffset, kFeeBillCodeWidth, FieldEncoding::kDigitCode},
    {"rateCode", kFeeRateCodeOffset, kFeeRateCodeWidth, FieldEncoding::kDigitCode},
    {"tcode", kFeeTcodeOffset, kFeeTcodeWidth, FieldEncoding::kDigitCode},
    {"transType", kFeeTransTypeOffset, kFeeTransTypeWidth, FieldEncoding::kDigitCode},
    {"hours", kFeeHoursOffset, kFeeHoursWidth, FieldEncoding::kMbfDouble},
    {"amount", kFeeAmountOffset, kFeeAmountWidth, FieldEncoding::kMbfDouble},
    {"holdStatus", kFeeHoldStatusOffset, kFeeHoldStatusWidth, FieldEncoding::kFlag},
    {"salesTaxCode", kFeeSalesTaxCodeOffset, kFeeSalesTaxCodeWidth, FieldEncoding::kDigitCode},
    {"rate", kFeeRateOffset, kFeeRateWidth, FieldEncoding::kMbfDouble},
    {"category", kFeeCategoryOffset, kFeeCategoryWidth, FieldEncoding::kDigitCode},
    {"nextTrans", kFeeNextTransOffset, kFeeNextTransWidth, FieldEncoding::kLink},
    {"firstDesc", kFeeFirstDescOffset, kFeeFirstDescWidth, FieldEncoding::kLink},
    {"clientRecNo", kFeeClientRecNoOffset, kFeeClientRecNoWidth, FieldEncoding::kShortLink},
    {"deletedFlag", kFeeDeletedFlagOffset, kFeeDeletedFlagWidth, FieldEncoding::kFlag},
    {"source", kFeeSourceOffset, kFeeSourceWidth, FieldEncoding::kFlag},
}};
static_assert(layoutIsContiguous(kFeeFields) && layoutWidth(kFeeFields) == kFeeRecordLength);

inline constexpr size_t kFeeTransactionSize = kFeeRecordLength;

// Typed fields of one fee transaction buffer.
class FeeTransactionView {
 public:
  // REQUIRES: rec.size() >= 74.
  explicit FeeTransactionView(std::span<uint8_t> rec) : rec_(rec) {}

  std::span<uint8_t> bytes() const { return rec_; }

  double clientNumber() const { return getMbfDouble(rec_, kFeeClientNumberOffset); }
  void setClientNumber(double v) { setMbfDouble(rec_, kFeeClientNumberOffset, v); }
  std::string timekeeper() const { return text(kFeeTimekeeperOffset, kFeeTimekeeperWidth); }
  void setTimekeeper(std::string_view v) { store(kFeeTimekeeperOffset, kFeeTimekeeperWidth, v); }
  std::string transDate() const { return text(kFeeTransDateOffset, kFeeTransDateWidth); }
  void setTransDate(std::string_view v) { store(kFeeTransDateOffset, kFeeTransDateWidth, v); }
  char billCode() const { return flag(kFeeBillCodeOffset); }
  void setBillCode(char v) { setFlag(kFeeBillCodeOffset, v); }
  char rateCode() const { return flag(kFeeRateCodeOffset); }
  void setRateCode(char v) { setFlag(kFeeRateCodeOffset, v); }
  std::string tcode() const { return text(kFeeTcodeOffset, kFeeTcodeWidth); }
  void setTcode(std::string_view v) { store(kFeeTcodeOffset, kFeeTcodeWidth, v); }
  char transType() const { return flag(kFeeTransTypeOffset); }
  void setTransType(char v) { setFlag(kFeeTransTypeOffset, v); }
  double hours() const { return getMbfDouble(rec_, kFeeHoursOffset); }
  void setHours(double v) { setMbfDouble(rec_, kFeeHoursOffset, v); }
  double amount() const { return getMbfDouble(rec_, kFeeAmountOffset); }
  void setAmount(double v) { setMbfDouble(rec_, kFeeAmountOffset, v); }
  char holdStatus() const { return flag(kFeeHoldStatusOffset); }
  void setHoldStatus(char v) { setFlag(kFeeHoldStatusOffset, v); }
  char salesTaxCode() const { return flag(kFeeSalesTaxCodeOffset); }
  void setSalesTaxCode(char v) { setFlag(kFeeSalesTaxCodeOffset, v); }
  double rate() const { return getMbfDouble(rec_, kFeeRateOffset); }
  void setRate(double v) { setMbfDouble(rec_, kFeeRateOffset, v); }
  std::string category() const { return text(kFeeCategoryOffset, kFeeCategoryWidth); }
  void setCategory(std::string_view v) { store(kFeeCategoryOffset, kFeeCategoryWidth, v); }
  uint64_t nextTrans() const { return getLink(rec_, kFeeNextTransOffset); }
  void setNextTrans(uint64_t r) { setLink(rec_, kFeeNextTransOffset, r); }
  uint64_t firstDesc() const { return getLink(rec_, kFeeFirstDescOffset); }
  void setFirstDesc(uint64_t r) { setLink(rec_, kFeeFirstDescOffset, r); }
  uint64_t clientRecNo() const { return getShortLink(rec_, kFeeClientRecNoOffset); }
  void setClientRecNo(uint64_t r) { setShortLink(rec_, kFeeClientRecNoOffset, r); }
  char deletedFlag() const { return flag(kFeeDeletedFlagOffset); }
  void setDeletedFlag(char v) { setFlag(kFeeDeletedFlagOffset, v); }
  char source() const { return flag(kFeeSourceOffset); }
  void setSource(char v) { setFlag(kFeeSourceOffset, v); }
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
