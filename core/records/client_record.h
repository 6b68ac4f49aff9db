// The client master record of qkclient.dta, 710 bytes, one per client.
// ClientRecordView gives named, typed access to the fields over a record buffer; every byte it
// does not name (the areas other programs of the suite keep) stays as it was read.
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
#include "core/records/mbf.h"
#include "core/records/number_text.h"

namespace records {

// OFFSET WIDTH DESCRIPTION
//    0     8  clientNumber          MbfDouble, 1 .. 999 999 999 999
//    8    50  clientName            text, first name line
//   58     8  searchName            text, the key of the name key
//   66   138  (kept)
//  204    25  contactName           text
//  229    12  phoneNumber           text
//  241    50  clientName2           text, second name line
//  291    35  clientLine3           text
//  326    35  clientLine4           text
//  361    35  (kept)
//  396     2  openedMonth           text
//  398     2  openedDay             text
//  400     2  openedYear            text
//  402     1  clientRateCode        digit code "0" .. "9"
//  403     8  clientRate            MbfDouble, cents per hour
//  411     3  primaryTimekeeper     digit code; 0 marks a deleted client
//  414     3  secondaryTimekeeper   digit code
//  417     3  originatingTimekeeper digit code
//  420     9  (kept)
//  429     3  clientCategory        digit code
//  432     1  clientRateKind        flag
//  433    72  clientRates           9 x MbfDouble, indexed 1 .. 9
//  505     8  hoursBudget           MbfDouble, hundredths of an hour
//  513     8  amountBudget          MbfDouble, cents
//  521    25  billing codes         flags PB CS (freq) AR PD FC(3) PI FT IF ET AM AT FD CM NB TI
//                                   BT FF SF FP FR EF AF, one byte each except FC
//  546    38  (kept)
//  584     8  nextByNumber          record link
//  592     8  prevByNumber          record link
//  600     8  nextByName            record link
//  608     8  prevByName            record link
//  616     8  firstFee              record link into qkfee.dta
//  624     8  lastFee               record link
//  632     8  firstCost             record link into qkexp.dta
//  640     8  lastCost              record link
//  648     5  feeCount              number text, right-justified, blanks when none
//  653     5  costCount             number text, right-justified
//  658     8  firstReceiptAlloc     record link into qkpymt.dta
//  666     8  lastReceiptAlloc      record link
//  674     8  firstLedger           record link into qkledger.dta
//  682     8  lastLedger            record link
//  690     4  statementCount        number text
//  694     8  (kept)
//  702     8  firstBillTo           record link into qkbillto.dta
namespace client_layout {
inline constexpr size_t kClientNumber = 0, kClientNumberWidth = 8;
inline constexpr size_t kClientName = 8, kClientNameWidth = 50;
inline constexpr size_t kSearchName = 58, kSearchNameWidth = 8;
inline constexpr size_t kKept1 = 66, kKept1Width = 138;
inline constexpr size_t kContactName = 204, kContactNameWidth = 25;
inline constexpr size_t kPhoneNumber = 229, kPhoneNumberWidth = 12;
inline constexpr size_t kClientName2 = 241, kClientName2Width = 50;
inline constexpr size_t kClientLine3 = 291, kClientLine3Width = 35;
inline constexpr size_t kClientLine4 = 326, kClientLine4Width = 35;
inline constexpr size_t kKept2 = 361, kKept2Width = 35;
inline constexpr size_t kOpenedMonth = 396, kOpenedMonthWidth = 2;
inline constexpr size_t kOpenedDay = 398, kOpenedDayWidth = 2;
inline constexpr size_t kOpenedYear = 400, kOpenedYearWidth = 2;
inline constexpr size_t kClientRateCode = 402, kClientRateCodeWidth = 1;
inline constexpr size_t kClientRate = 403, kClientRateWidth = 8;
inline constexpr size_t kPrimaryTimekeeper = 411, kPrimaryTimekeeperWidth = 3;
inline constexpr size_t kSecondaryTimekeeper = 414, kSecondaryTimekeeperWidth = 3;
inline constexpr size_t kOriginatingTimekeeper = 417, kOriginatingTimekeeperWidth = 3;
inline constexpr size_t kKept3 = 420, kKept3Width = 9;
inline constexpr size_t kClientCategory = 429, kClientCategoryWidth = 3;
inline constexpr size_t kClientRateKind = 432, kClientRateKindWidth = 1;
inline constexpr size_t kClientRates = 433, kClientRatesWidth = 72;
inline constexpr size_t kHoursBudget = 505, kHoursBudgetWidth = 8;
inline constexpr size_t kAmountBudget = 513, kAmountBudgetWidth = 8;
inline constexpr size_t kBillingCodePB = 521;
inline constexpr size_t kBillingCodeCS = 522;
inline constexpr size_t kBillingFrequency = 523;
inline constexpr size_t kBillingCodeAR = 524;
inline constexpr size_t kBillingCodePD = 525;
inline constexpr size_t kBillingCodeFC = 526, kBillingCodeFCWidth = 3;
inline constexpr size_t kBillingCodePI = 529;
inline constexpr size_t kBillingCodeFT = 530;
inline constexpr size_t kBillingCodeIF = 531;
inline constexpr size_t kBillingCodeET = 532;
inline constexpr size_t kBillingCodeAM = 533;
inline constexpr size_t kBillingCodeAT = 534;
inline constexpr size_t kBillingCodeFD = 535;
inline constexpr size_t kBillingCodeCM = 536;
inline constexpr size_t kBillingCodeNB = 537;
inline constexpr size_t kBillingCodeTI = 538;
inline constexpr size_t kBillingCodeBT = 539;
inline constexpr size_t kBillingCodeFF = 540;
inline constexpr size_t kBillingCodeSF = 541;
inline constexpr size_t kBillingCodeFP = 542;
inline constexpr size_t kBillingCodeFR = 543;
inline constexpr size_t kBillingCodeEF = 544;
inline constexpr size_t kBillingCodeAF = 545;
inline constexpr size_t kBillingCodes = 521, kBillingCodesWidth = 25;
inline constexpr size_t kKept4 = 546, kKept4Width = 38;
inline constexpr size_t kNextByNumber = 584;
inline constexpr size_t kPrevByNumber = 592;
inline constexpr size_t kNextByName = 600;
inline constexpr size_t kPrevByName = 608;
inline constexpr size_t kFirstFee = 616;
inline constexpr size_t kLastFee = 624;
inline constexpr size_t kFirstCost = 632;
inline constexpr size_t kLastCost = 640;
inline constexpr size_t kFeeCount = 648, kFeeCountWidth = 5;
inline constexpr size_t kCostCount = 653, kCostCountWidth = 5;
inline constexpr size_t kFirstReceiptAlloc = 658;
inline constexpr size_t kLastReceiptAlloc = 666;
inline constexpr size_t kFirstLedger = 674;
inline constexpr size_t kLastLedger = 682;
inline constexpr size_t kStatementCount = 690, kStatementCountWidth = 4;
inline constexpr size_t kKept5 = 694, kKept5Width = 8;
inline constexpr size_t kFirstBillTo = 702;
inline constexpr size_t kLinkWidth = 8;
// The link area that the reorganization resets: 584 .. 689.
inline constexpr size_t kLinkArea = 584, kLinkAreaWidth = 106;
inline constexpr size_t kRecordLength = 710;

static_assert(kClientNumberWidth + kClientNameWidth + kSearchNameWidth + kKept1Width +
                  kContactNameWidth + kPhoneNumberWidth + kClientName2Width + kClientLine3Width +
                  kClientLine4Width + kKept2Width + kOpenedMonthWidth + kOpenedDayWidth +
                  kOpenedYearWidth + kClientRateCodeWidth + kClientRateWidth +
                  kPrimaryTimekeeperWidth + kSecondaryTimekeeperWidth +
                  kOriginatingTimekeeperWidth + kKept3Width + kClientCategoryWidth +
                  kClientRateKindWidth + kClientRatesWidth + kHoursBudgetWidth +
                  kAmountBudgetWidth + kBillingCodesWidth + kKept4Width + 8 * kLinkWidth +
                  kFeeCountWidth + kCostCountWidth + 4 * kLinkWidth + kStatementCountWidth +
                  kKept5Width + kLinkWidth ==
              kRecordLength);
static_assert(kLinkArea + kLinkAreaWidth == kStatementCount);
static_assert(kBillingCodeAF + 1 == kBillingCodes + kBillingCodesWidth);
static_assert(kRecordLength == kClientRecordLength);
}  // namespace client_layout

// Every field of a client record, in order, by name.
inline constexpr std::array<LayoutField, 51> kClientFields = {{
    {"clientNumber", client_layout::kClientNumber, client_layout::kClientNumberWidth,
     FieldEncoding::kMbfDouble},
    {"clientName", client_layout::kClientName, client_layout::kClientNameWidth,
     FieldEncoding::kText},
    {"searchName", client_layout::kSearchName, client_layout::kSearchNameWidth,
     FieldEncoding::kText},
    {"kept66", client_layout::kKept1, client_layout::kKept1Width, FieldEncoding::kText},
    {"contactName", client_layout::kContactName, client_layout::kContactNameWidth,
     FieldEncoding::kText},
    {"phoneNumber", client_layout::kPhoneNumber, client_layout::kPhoneNumberWidth,
     FieldEncoding::kText},
    {"clientName2", client_layout::kClientName2, client_layout::kClientName2Width,
     FieldEncoding::kText},
    {"clientLine3", client_layout::kClientLine3, client_layout::kClientLine3Width,
     FieldEncoding::kText},
    {"clientLine4", client_layout::kClientLine4, client_layout::kClientLine4Width,
     FieldEncoding::kText},
    {"kept361", client_layout::kKept2, client_layout::kKept2Width, FieldEncoding::kText},
    {"openedMonth", client_layout::kOpenedMonth, client_layout::kOpenedMonthWidth,
     FieldEncoding::kText},
    {"openedDay", client_layout::kOpenedDay, client_layout::kOpenedDayWidth, FieldEncoding::kText},
    {"openedYear", client_layout::kOpenedYear, client_layout::kOpenedYearWidth,
     FieldEncoding::kText},
    {"clientRateCode", client_layout::kClientRateCode, client_layout::kClientRateCodeWidth,
     FieldEncoding::kDigitCode},
    {"clientRate", client_layout::kClientRate, client_layout::kClientRateWidth,
     FieldEncoding::kMbfDouble},
    {"primaryTimekeeper", client_layout::kPrimaryTimekeeper, client_layout::kPrimaryTimekeeperWidth,
     FieldEncoding::kDigitCode},
    {"secondaryTimekeeper", client_layout::kSecondaryTimekeeper,
     client_layout::kSecondaryTimekeeperWidth, FieldEncoding::kDigitCode},
    {"originatingTimekeeper", client_layout::kOriginatingTimekeeper,
     client_layout::kOriginatingTimekeeperWidth, FieldEncoding::kDigitCode},
    {"kept420", client_layout::kKept3, client_layout::kKept3Width, FieldEncoding::kText},
    {"clientCategory", client_layout::kClientCategory, client_layout::kClientCategoryWidth,
     FieldEncoding::kDigitCode},
    {"clientRateKind", client_layout::kClientRateKind, client_layout::kClientRateKindWidth,
     FieldEncoding::kFlag},
    {"clientRates1", client_layout::kClientRates, kMbfDoubleWidth, FieldEncoding::kMbfDouble},
    {"clientRates2", client_layout::kClientRates + 1 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates3", client_layout::kClientRates + 2 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates4", client_layout::kClientRates + 3 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates5", client_layout::kClientRates + 4 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates6", client_layout::kClientRates + 5 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates7", client_layout::kClientRates + 6 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates8", client_layout::kClientRates + 7 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates9", client_layout::kClientRates + 8 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"hoursBudget", client_layout::kHoursBudget, client_layout::kHoursBudgetWidth,
     FieldEncoding::kMbfDouble},
    {"amountBudget", client_layout::kAmountBudget, client_layout::kAmountBudgetWidth,
     FieldEncoding::kMbfDouble},
    {"billingCodes", client_layout::kBillingCodes, client_layout::kBillingCodesWidth,
     FieldEncoding::kText},
    {"kept546", client_layout::kKept4, client_layout::kKept4Width, FieldEncoding::kText},
    {"nextByNumber", client_layout::kNextByNumber, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"prevByNumber", client_layout::kPrevByNumber, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"nextByName", client_layout::kNextByName, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"prevByName", client_layout::kPrevByName, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"firstFee", client_layout::kFirstFee, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"lastFee", client_layout::kLastFee, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"firstCost", client_layout::kFirstCost, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"lastCost", client_layout::kLastCost, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"feeCount", client_layout::kFeeCount, client_layout::kFeeCountWidth,
     FieldEncoding::kNumberText},
    {"costCount", client_layout::kCostCount, client_layout::kCostCountWidth,
     FieldEncoding::kNumberText},
    {"firstReceiptAlloc", client_layout::kFirstReceiptAlloc, client_layout::kLinkWidth,
     FieldEncoding::kLink},
    {"lastReceiptAlloc", client_layout::kLastReceiptAlloc, client_layout::kLinkWidth,
     FieldEncoding::kLink},
    {"firstLedger", client_layout::kFirstLedger, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"lastLedger", client_layout::kLastLedger, client_layout::kLinkWidth, FieldEncoding::kLink},
    {"statementCount", client_layout::kStatementCount, client_layout::kStatementCountWidth,
     FieldEncoding::kNumberText},
    {"kept694", client_layout::kKept5, client_layout::kKept5Width, FieldEncoding::kText},
    {"firstBillTo", client_layout::kFirstBillTo, client_layout::kLinkWidth, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kClientFields) &&
              layoutWidth(kClientFields) == kClientRecordLength);

inline constexpr size_t kClientRecordSize = client_layout::kRecordLength;

// Which pair of chain links to follow between clients.
enum class ClientOrder { kByNumber, kByName };

// Typed fields of one client record buffer (a RecordFile buffer or a copy of one).
class ClientRecordView {
 public:
  // REQUIRES: rec.size() >= 710.
  explicit ClientRecordView(std::span<uint8_t> rec) : rec_(rec) {}

  std::span<uint8_t> bytes() const { return rec_; }

  double clientNumber() const { return getMbfDouble(rec_, client_layout::kClientNumber); }
  void setClientNumber(double v) { setMbfDouble(rec_, client_layout::kClientNumber, v); }
  std::string clientName() const { return text(client_layout::kClientName, 50); }
  void setClientName(std::string_view v) { leftStore(rec_, client_layout::kClientName, 50, v); }
  std::string searchName() const { return text(client_layout::kSearchName, 8); }
  void setSearchName(std::string_view v) { leftStore(rec_, client_layout::kSearchName, 8, v); }
  std::string contactName() const { return text(client_layout::kContactName, 25); }
  void setContactName(std::string_view v) { leftStore(rec_, client_layout::kContactName, 25, v); }
  std::string phoneNumber() const { return text(client_layout::kPhoneNumber, 12); }
  void setPhoneNumber(std::string_view v) { leftStore(rec_, client_layout::kPhoneNumber, 12, v); }
  std::string clientName2() const { return text(client_layout::kClientName2, 50); }
  void setClientName2(std::string_view v) { leftStore(rec_, client_layout::kClientName2, 50, v); }
  std::string clientLine3() const { return text(client_layout::kClientLine3, 35); }
  void setClientLine3(std::string_view v) { leftStore(rec_, client_layout::kClientLine3, 35, v); }
  std::string clientLine4() const { return text(client_layout::kClientLine4, 35); }
  void setClientLine4(std::string_view v) { leftStore(rec_, client_layout::kClientLine4, 35, v); }
  std::string openedMonth() const { return text(client_layout::kOpenedMonth, 2); }
  std::string openedDay() const { return text(client_layout::kOpenedDay, 2); }
  std::string openedYear() const { return text(client_layout::kOpenedYear, 2); }
  // Sets the opening date from its three two-digit parts.
  void setOpened(std::string_view mm, std::string_view dd, std::string_view yy) {
    leftStore(rec_, client_layout::kOpenedMonth, 2, mm);
    leftStore(rec_, client_layout::kOpenedDay, 2, dd);
    leftStore(rec_, client_layout::kOpenedYear, 2, yy);
  }
  std::string clientRateCode() const { return text(client_layout::kClientRateCode, 1); }
  void setClientRateCode(std::string_view v) {
    leftStore(rec_, client_layout::kClientRateCode, 1, v);
  }
  double clientRate() const { return getMbfDouble(rec_, client_layout::kClientRate); }
  void setClientRate(double v) { setMbfDouble(rec_, client_layout::kClientRate, v); }
  // The timekeeper fields as stored ("001") and as numbers.
  std::string primaryTimekeeperText() const { return text(client_layout::kPrimaryTimekeeper, 3); }
  double primaryTimekeeper() const { return number(client_layout::kPrimaryTimekeeper, 3); }
  void setPrimaryTimekeeper(std::string_view v) {
    leftStore(rec_, client_layout::kPrimaryTimekeeper, 3, v);
  }
  double secondaryTimekeeper() const { return number(client_layout::kSecondaryTimekeeper, 3); }
  void setSecondaryTimekeeper(std::string_view v) {
    leftStore(rec_, client_layout::kSecondaryTimekeeper, 3, v);
  }
  double originatingTimekeeper() const { return number(client_layout::kOriginatingTimekeeper, 3); }
  void setOriginatingTimekeeper(std::string_view v) {
    leftStore(rec_, client_layout::kOriginatingTimekeeper, 3, v);
  }
  // A deleted client: its primary timekeeper reads as the number 0.
  bool isDeleted() const { return primaryTimekeeper() == 0; }
  std::string clientCategoryText() const { return text(client_layout::kClientCategory, 3); }
  double clientCategory() const { return number(client_layout::kClientCategory, 3); }
  void setClientCategory(std::string_view v) {
    leftStore(rec_, client_layout::kClientCategory, 3, v);
  }
  char clientRateKind() const { return flag(client_layout::kClientRateKind); }
  void setClientRateKind(char v) { setFlag(client_layout::kClientRateKind, v); }
  // REQUIRES: 1 <= index <= 9.
  double clientRates(int index) const { return getMbfDouble(rec_, rateOffset(index)); }
  // REQUIRES: 1 <= index <= 9.
  void setClientRates(int index, double v) { setMbfDouble(rec_, rateOffset(index), v); }
  double hoursBudget() const { return getMbfDouble(rec_, client_layout::kHoursBudget); }
  void setHoursBudget(double v) { setMbfDouble(rec_, client_layout::kHoursBudget, v); }
  double amountBudget() const { return getMbfDouble(rec_, client_layout::kAmountBudget); }
  void setAmountBudget(double v) { setMbfDouble(rec_, client_layout::kAmountBudget, v); }

  // The one-character billing codes, by their offset constant (client_layout::kBillingCode..).
  char billingCode(size_t offset) const { return flag(offset); }
  void setBillingCode(size_t offset, char v) { setFlag(offset, v); }
  char billingFrequency() const { return flag(client_layout::kBillingFrequency); }
  char billingCodeFT() const { return flag(client_layout::kBillingCodeFT); }
  char billingCodeET() const { return flag(client_layout::kBillingCodeET); }
  char billingCodeAM() const { return flag(client_layout::kBillingCodeAM); }
  char billingCodeAT() const { return flag(client_layout::kBillingCodeAT); }
  char billingCodeNB() const { return flag(client_layout::kBillingCodeNB); }
  char billingCodeFF() const { return flag(client_layout::kBillingCodeFF); }
  char billingCodeSF() const { return flag(client_layout::kBillingCodeSF); }
  char billingCodeEF() const { return flag(client_layout::kBillingCodeEF); }
  char billingCodeAF() const { return flag(client_layout::kBillingCodeAF); }
  std::string billingCodeFC() const { return text(client_layout::kBillingCodeFC, 3); }
  // The 25 billing-code bytes from PB to AF, as stored.
  std::string billingCodes() const { return text(client_layout::kBillingCodes, 25); }

  uint64_t nextByNumber() const { return getLink(rec_, client_layout::kNextByNumber); }
  void setNextByNumber(uint64_t r) { setLink(rec_, client_layout::kNextByNumber, r); }
  uint64_t prevByNumber() const { return getLink(rec_, client_layout::kPrevByNumber); }
  void setPrevByNumber(uint64_t r) { setLink(rec_, client_layout::kPrevByNumber, r); }
  uint64_t nextByName() const { return getLink(rec_, client_layout::kNextByName); }
  void setNextByName(uint64_t r) { setLink(rec_, client_layout::kNextByName, r); }
  uint64_t prevByName() const { return getLink(rec_, client_layout::kPrevByName); }
  void setPrevByName(uint64_t r) { setLink(rec_, client_layout::kPrevByName, r); }
  // The next or previous client in the given order; 0 = none.
  uint64_t next(ClientOrder order) const {
    return order == ClientOrder::kByNumber ? nextByNumber() : nextByName();
  }
  uint64_t previous(ClientOrder order) const {
    return order == ClientOrder::kByNumber ? prevByNumber() : prevByName();
  }

  uint64_t firstFee() const { return getLink(rec_, client_layout::kFirstFee); }
  void setFirstFee(uint64_t r) { setLink(rec_, client_layout::kFirstFee, r); }
  uint64_t lastFee() const { return getLink(rec_, client_layout::kLastFee); }
  void setLastFee(uint64_t r) { setLink(rec_, client_layout::kLastFee, r); }
  uint64_t firstCost() const { return getLink(rec_, client_layout::kFirstCost); }
  void setFirstCost(uint64_t r) { setLink(rec_, client_layout::kFirstCost, r); }
  uint64_t lastCost() const { return getLink(rec_, client_layout::kLastCost); }
  void setLastCost(uint64_t r) { setLink(rec_, client_layout::kLastCost, r); }
  double feeCount() const { return number(client_layout::kFeeCount, 5); }
  // Stores the count right-justified in its 5 characters: a count of five digits fills the
  // field, its leading blank cut away.
  void setFeeCount(double v) { storeFixed(client_layout::kFeeCount, 5, v); }
  double costCount() const { return number(client_layout::kCostCount, 5); }
  void setCostCount(double v) { storeFixed(client_layout::kCostCount, 5, v); }
  uint64_t firstReceiptAlloc() const { return getLink(rec_, client_layout::kFirstReceiptAlloc); }
  void setFirstReceiptAlloc(uint64_t r) { setLink(rec_, client_layout::kFirstReceiptAlloc, r); }
  uint64_t lastReceiptAlloc() const { return getLink(rec_, client_layout::kLastReceiptAlloc); }
  void setLastReceiptAlloc(uint64_t r) { setLink(rec_, client_layout::kLastReceiptAlloc, r); }
  uint64_t firstLedger() const { return getLink(rec_, client_layout::kFirstLedger); }
  void setFirstLedger(uint64_t r) { setLink(rec_, client_layout::kFirstLedger, r); }
  uint64_t lastLedger() const { return getLink(rec_, client_layout::kLastLedger); }
  void setLastLedger(uint64_t r) { setLink(rec_, client_layout::kLastLedger, r); }
  double statementCount() const { return number(client_layout::kStatementCount, 4); }
  void setStatementCount(double v) { storeFixed(client_layout::kStatementCount, 4, v); }
  uint64_t firstBillTo() const { return getLink(rec_, client_layout::kFirstBillTo); }
  void setFirstBillTo(uint64_t r) { setLink(rec_, client_layout::kFirstBillTo, r); }

 private:
  std::string text(size_t offset, size_t width) const { return getText(rec_, offset, width); }
  double number(size_t offset, size_t width) const { return getNumber(rec_, offset, width); }
  void storeFixed(size_t offset, size_t width, double v) {
    leftStore(rec_, offset, width, numberTextFixed(v, width));
  }
  char flag(size_t offset) const { return static_cast<char>(rec_[offset]); }
  void setFlag(size_t offset, char v) { rec_[offset] = static_cast<uint8_t>(v); }
  static size_t rateOffset(int index) {
    return client_layout::kClientRates + 8 * static_cast<size_t>(index - 1);
  }

  std::span<uint8_t> rec_;
};

}  // namespace records
