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
inline constexpr size_t kClientNumberOffset = 0, kClientNumberWidth = 8;
// From here on an offset is the offset of the field before it plus that field's width: 8 + 50
// gives 58 for the search name. Widening one field therefore moves all that follow, and files
// already written would no longer match.
inline constexpr size_t kClientNameOffset = 8, kClientNameWidth = 50;
// As wide as the key part of a key entry (kKeyEntryKeyWidth), so a whole search name fits in an
// entry of the name key.
inline constexpr size_t kClientSearchNameOffset = 58, kClientSearchNameWidth = 8;
// The kept areas have no accessor in ClientRecordView. They are named so that the layout has no
// gap: 66 + 138 = 204, where the contact name starts.
inline constexpr size_t kClientKept1Offset = 66, kClientKept1Width = 138;
inline constexpr size_t kClientContactNameOffset = 204, kClientContactNameWidth = 25;
inline constexpr size_t kClientPhoneNumberOffset = 229, kClientPhoneNumberWidth = 12;
inline constexpr size_t kClientName2Offset = 241, kClientName2Width = 50;
inline constexpr size_t kClientLine3Offset = 291, kClientLine3Width = 35;
inline constexpr size_t kClientLine4Offset = 326, kClientLine4Width = 35;
inline constexpr size_t kClientKept2Offset = 361, kClientKept2Width = 35;
inline constexpr size_t kClientOpenedMonthOffset = 396, kClientOpenedMonthWidth = 2;
inline constexpr size_t kClientOpenedDayOffset = 398, kClientOpenedDayWidth = 2;
inline constexpr size_t kClientOpenedYearOffset = 400, kClientOpenedYearWidth = 2;
inline constexpr size_t kClientRateCodeOffset = 402, kClientRateCodeWidth = 1;
// The number starts at an odd byte, so it is reached through getMbfDouble and setMbfDouble over
// the bytes, not through a pointer to a double.
inline constexpr size_t kClientRateOffset = 403, kClientRateWidth = 8;
// The three timekeeper codes lie side by side, 3 bytes each, from 411 up to 420.
inline constexpr size_t kClientPrimaryTimekeeperOffset = 411, kClientPrimaryTimekeeperWidth = 3;
inline constexpr size_t kClientSecondaryTimekeeperOffset = 414, kClientSecondaryTimekeeperWidth = 3;
inline constexpr size_t kClientOriginatingTimekeeperOffset = 417,
                        kClientOriginatingTimekeeperWidth = 3;
inline constexpr size_t kClientKept3Offset = 420, kClientKept3Width = 9;
inline constexpr size_t kClientCategoryOffset = 429, kClientCategoryWidth = 3;
inline constexpr size_t kClientRateKindOffset = 432, kClientRateKindWidth = 1;
// Nine rates of 8 bytes each: rate 1 starts at 433, rate 9 at 497, and the area ends just before
// the hours budget at 505.
inline constexpr size_t kClientRatesOffset = 433, kClientRatesWidth = 72;
inline constexpr size_t kClientHoursBudgetOffset = 505, kClientHoursBudgetWidth = 8;
inline constexpr size_t kClientAmountBudgetOffset = 513, kClientAmountBudgetWidth = 8;
inline constexpr size_t kClientBillingCodePBOffset = 521;
inline constexpr size_t kClientBillingCodeCSOffset = 522;
inline constexpr size_t kClientBillingFrequencyOffset = 523;
inline constexpr size_t kClientBillingCodeAROffset = 524;
inline constexpr size_t kClientBillingCodePDOffset = 525;
// The one code wider than a byte: it takes 526 to 528, so PI follows at 529.
inline constexpr size_t kClientBillingCodeFCOffset = 526, kClientBillingCodeFCWidth = 3;
inline constexpr size_t kClientBillingCodePIOffset = 529;
inline constexpr size_t kClientBillingCodeFTOffset = 530;
inline constexpr size_t kClientBillingCodeIFOffset = 531;
inline constexpr size_t kClientBillingCodeETOffset = 532;
inline constexpr size_t kClientBillingCodeAMOffset = 533;
inline constexpr size_t kClientBillingCodeATOffset = 534;
inline constexpr size_t kClientBillingCodeFDOffset = 535;
inline constexpr size_t kClientBillingCodeCMOffset = 536;
inline constexpr size_t kClientBillingCodeNBOffset = 537;
inline constexpr size_t kClientBillingCodeTIOffset = 538;
inline constexpr size_t kClientBillingCodeBTOffset = 539;
inline constexpr size_t kClientBillingCodeFFOffset = 540;
inline constexpr size_t kClientBillingCodeSFOffset = 541;
inline constexpr size_t kClientBillingCodeFPOffset = 542;
inline constexpr size_t kClientBillingCodeFROffset = 543;
inline constexpr size_t kClientBillingCodeEFOffset = 544;
inline constexpr size_t kClientBillingCodeAFOffset = 545;
// This block spans the same bytes as the single codes above, 521 to 545. Sums of widths must take
// either the block or the codes, not both.
inline constexpr size_t kClientBillingCodesOffset = 521, kClientBillingCodesWidth = 25;
inline constexpr size_t kClientKept4Offset = 546, kClientKept4Width = 38;
// The four chain links come in pairs, next then previous, first for the number order and then for
// the name order.
inline constexpr size_t kClientNextByNumberOffset = 584;
inline constexpr size_t kClientPrevByNumberOffset = 592;
inline constexpr size_t kClientNextByNameOffset = 600;
inline constexpr size_t kClientPrevByNameOffset = 608;
inline constexpr size_t kClientFirstFeeOffset = 616;
inline constexpr size_t kClientLastFeeOffset = 624;
inline constexpr size_t kClientFirstCostOffset = 632;
inline constexpr size_t kClientLastCostOffset = 640;
// Five characters of text, so 99999 is the largest count that fits.
inline constexpr size_t kClientFeeCountOffset = 648, kClientFeeCountWidth = 5;
inline constexpr size_t kClientCostCountOffset = 653, kClientCostCountWidth = 5;
inline constexpr size_t kClientFirstReceiptAllocOffset = 658;
inline constexpr size_t kClientLastReceiptAllocOffset = 666;
inline constexpr size_t kClientFirstLedgerOffset = 674;
inline constexpr size_t kClientLastLedgerOffset = 682;
inline constexpr size_t kClientStatementCountOffset = 690, kClientStatementCountWidth = 4;
inline constexpr size_t kClientKept5Offset = 694, kClientKept5Width = 8;
inline constexpr size_t kClientFirstBillToOffset = 702;
// Shared by all thirteen links of the record, which is why the sum below counts 8, 4 and 1 of them
// between the other fields.
inline constexpr size_t kClientLinkWidth = 8;
// The link area that the reorganization resets: 584 .. 689.
inline constexpr size_t kClientLinkAreaOffset = 584, kClientLinkAreaWidth = 106;

// Proves only that the widths add up to the record length; two wrong widths that cancel each other
// would pass. The offsets are not looked at here. The terms follow the order of the record, so a
// new field belongs at its own place in the sum as well as in kClientFields.
static_assert(kClientNumberWidth + kClientNameWidth + kClientSearchNameWidth + kClientKept1Width +
                  kClientContactNameWidth + kClientPhoneNumberWidth + kClientName2Width +
                  kClientLine3Width + kClientLine4Width + kClientKept2Width +
                  kClientOpenedMonthWidth + kClientOpenedDayWidth + kClientOpenedYearWidth +
                  kClientRateCodeWidth + kClientRateWidth + kClientPrimaryTimekeeperWidth +
                  kClientSecondaryTimekeeperWidth + kClientOriginatingTimekeeperWidth +
                  kClientKept3Width + kClientCategoryWidth + kClientRateKindWidth +
                  kClientRatesWidth + kClientHoursBudgetWidth + kClientAmountBudgetWidth +
                  kClientBillingCodesWidth + kClientKept4Width + 8 * kClientLinkWidth +
                  kClientFeeCountWidth + kClientCostCountWidth + 4 * kClientLinkWidth +
                  kClientStatementCountWidth + kClientKept5Width + kClientLinkWidth ==
              kClientRecordLength);
// The reset area is 12 links and 2 counts, 96 + 10 = 106 bytes, and ends at 690. The statement
// count, the kept bytes after it and the bill-to link lie beyond it and so are not part of the
// reset.
static_assert(kClientLinkAreaOffset + kClientLinkAreaWidth == kClientStatementCountOffset);
// Ties the last single code to the end of the block: 545 + 1 = 521 + 25. A code added or moved
// without changing the block's width fails to compile.
static_assert(kClientBillingCodeAFOffset + 1 ==
              kClientBillingCodesOffset + kClientBillingCodesWidth);

// Every field of a client record, in order, by name.
inline constexpr std::array<LayoutField, 51> kClientFields = {{
    {"clientNumber", kClientNumberOffset, kClientNumberWidth, FieldEncoding::kMbfDouble},
    {"clientName", kClientNameOffset, kClientNameWidth, FieldEncoding::kText},
    {"searchName", kClientSearchNameOffset, kClientSearchNameWidth, FieldEncoding::kText},
    {"kept66", kClientKept1Offset, kClientKept1Width, FieldEncoding::kText},
    {"contactName", kClientContactNameOffset, kClientContactNameWidth, FieldEncoding::kText},
    {"phoneNumber", kClientPhoneNumberOffset, kClientPhoneNumberWidth, FieldEncoding::kText},
    {"clientName2", kClientName2Offset, kClientName2Width, FieldEncoding::kText},
    {"clientLine3", kClientLine3Offset, kClientLine3Width, FieldEncoding::kText},
    {"clientLine4", kClientLine4Offset, kClientLine4Width, FieldEncoding::kText},
    {"kept361", kClientKept2Offset, kClientKept2Width, FieldEncoding::kText},
    {"openedMonth", kClientOpenedMonthOffset, kClientOpenedMonthWidth, FieldEncoding::kText},
    {"openedDay", kClientOpenedDayOffset, kClientOpenedDayWidth, FieldEncoding::kText},
    {"openedYear", kClientOpenedYearOffset, kClientOpenedYearWidth, FieldEncoding::kText},
    {"clientRateCode", kClientRateCodeOffset, kClientRateCodeWidth, FieldEncoding::kDigitCode},
    {"clientRate", kClientRateOffset, kClientRateWidth, FieldEncoding::kMbfDouble},
    {"primaryTimekeeper", kClientPrimaryTimekeeperOffset, kClientPrimaryTimekeeperWidth,
     FieldEncoding::kDigitCode},
    {"secondaryTimekeeper", kClientSecondaryTimekeeperOffset, kClientSecondaryTimekeeperWidth,
     FieldEncoding::kDigitCode},
    {"originatingTimekeeper", kClientOriginatingTimekeeperOffset, kClientOriginatingTimekeeperWidth,
     FieldEncoding::kDigitCode},
    {"kept420", kClientKept3Offset, kClientKept3Width, FieldEncoding::kText},
    {"clientCategory", kClientCategoryOffset, kClientCategoryWidth, FieldEncoding::kDigitCode},
    {"clientRateKind", kClientRateKindOffset, kClientRateKindWidth, FieldEncoding::kFlag},
    {"clientRates1", kClientRatesOffset, kMbfDoubleWidth, FieldEncoding::kMbfDouble},
    {"clientRates2", kClientRatesOffset + 1 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates3", kClientRatesOffset + 2 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates4", kClientRatesOffset + 3 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates5", kClientRatesOffset + 4 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates6", kClientRatesOffset + 5 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates7", kClientRatesOffset + 6 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates8", kClientRatesOffset + 7 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"clientRates9", kClientRatesOffset + 8 * kMbfDoubleWidth, kMbfDoubleWidth,
     FieldEncoding::kMbfDouble},
    {"hoursBudget", kClientHoursBudgetOffset, kClientHoursBudgetWidth, FieldEncoding::kMbfDouble},
    {"amountBudget", kClientAmountBudgetOffset, kClientAmountBudgetWidth,
     FieldEncoding::kMbfDouble},
    {"billingCodes", kClientBillingCodesOffset, kClientBillingCodesWidth, FieldEncoding::kText},
    {"kept546", kClientKept4Offset, kClientKept4Width, FieldEncoding::kText},
    {"nextByNumber", kClientNextByNumberOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"prevByNumber", kClientPrevByNumberOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"nextByName", kClientNextByNameOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"prevByName", kClientPrevByNameOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"firstFee", kClientFirstFeeOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"lastFee", kClientLastFeeOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"firstCost", kClientFirstCostOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"lastCost", kClientLastCostOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"feeCount", kClientFeeCountOffset, kClientFeeCountWidth, FieldEncoding::kNumberText},
    {"costCount", kClientCostCountOffset, kClientCostCountWidth, FieldEncoding::kNumberText},
    {"firstReceiptAlloc", kClientFirstReceiptAllocOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"lastReceiptAlloc", kClientLastReceiptAllocOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"firstLedger", kClientFirstLedgerOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"lastLedger", kClientLastLedgerOffset, kClientLinkWidth, FieldEncoding::kLink},
    {"statementCount", kClientStatementCountOffset, kClientStatementCountWidth,
     FieldEncoding::kNumberText},
    {"kept694", kClientKept5Offset, kClientKept5Width, FieldEncoding::kText},
    {"firstBillTo", kClientFirstBillToOffset, kClientLinkWidth, FieldEncoding::kLink},
}};
// The table lists the kept areas too and gives the billing codes as one entry, so that each byte
// of the 710 belongs to exactly one field. The nine rates have an entry each, numbered from 1 like
// the index of clientRates.
static_assert(layoutIsContiguous(kClientFields) &&
              layoutWidth(kClientFields) == kClientRecordLength);

// Defined from the catalogue's length, so the two names cannot come to differ.
inline constexpr size_t kClientRecordSize = kClientRecordLength;

// Which pair of chain links to follow between clients.
enum class ClientOrder { kByNumber, kByName };

// Typed fields of one client record buffer (a RecordFile buffer or a copy of one).
class ClientRecordView {
 public:
  // REQUIRES: rec.size() >= 710.
  explicit ClientRecordView(std::span<uint8_t> rec) : rec_(rec) {}

  // The span is writable even from a const view: const here protects the view, not the record.
  // Writes through it and through the setters change the buffer at once, but reach the file only
  // when the record is written, as writeClient does.
  std::span<uint8_t> bytes() const { return rec_; }

  // The numbers of the layout, up to 999 999 999 999, lie well below 2^53, so a double holds them
  // exactly and the look-up can compare them without a tolerance.
  double clientNumber() const { return getMbfDouble(rec_, kClientNumberOffset); }
  // Changes these 8 bytes only. The number chain and the client key are ordered by this value, so
  // a client that is already linked must also be relinked, or findClientByNumber can miss it.
  void setClientNumber(double v) { setMbfDouble(rec_, kClientNumberOffset, v); }
  // The text getters return a string of their own, so the result outlives the next read into the
  // buffer, unlike the span from bytes().
  std::string clientName() const { return text(kClientNameOffset, 50); }
  void setClientName(std::string_view v) { leftStore(rec_, kClientNameOffset, 50, v); }
  // findClientByName compares this with the wanted prefix while it walks the name chain, for
  // clients that the name key does not hold.
  std::string searchName() const { return text(kClientSearchNameOffset, 8); }
  // Like the client number, this value decides a place in a chain: a changed search name leaves
  // nextByName, prevByName and the name key as they were.
  void setSearchName(std::string_view v) { leftStore(rec_, kClientSearchNameOffset, 8, v); }
  std::string contactName() const { return text(kClientContactNameOffset, 25); }
  void setContactName(std::string_view v) { leftStore(rec_, kClientContactNameOffset, 25, v); }
  std::string phoneNumber() const { return text(kClientPhoneNumberOffset, 12); }
  void setPhoneNumber(std::string_view v) { leftStore(rec_, kClientPhoneNumberOffset, 12, v); }
  std::string clientName2() const { return text(kClientName2Offset, 50); }
  void setClientName2(std::string_view v) { leftStore(rec_, kClientName2Offset, 50, v); }
  std::string clientLine3() const { return text(kClientLine3Offset, 35); }
  void setClientLine3(std::string_view v) { leftStore(rec_, kClientLine3Offset, 35, v); }
  std::string clientLine4() const { return text(kClientLine4Offset, 35); }
  void setClientLine4(std::string_view v) { leftStore(rec_, kClientLine4Offset, 35, v); }
  std::string openedMonth() const { return text(kClientOpenedMonthOffset, 2); }
  std::string openedDay() const { return text(kClientOpenedDayOffset, 2); }
  std::string openedYear() const { return text(kClientOpenedYearOffset, 2); }
  // Sets the opening date from its three two-digit parts.
  void setOpened(std::string_view mm, std::string_view dd, std::string_view yy) {
    // The parts are stored as given, each in its own field and with no check that they form a
    // date. The order of the arguments is month, day, year, the order of the fields.
    leftStore(rec_, kClientOpenedMonthOffset, 2, mm);
    leftStore(rec_, kClientOpenedDayOffset, 2, dd);
    leftStore(rec_, kClientOpenedYearOffset, 2, yy);
  }
  // Given as a character, not as a number: code 3 comes back as the text "3".
  std::string clientRateCode() const { return text(kClientRateCodeOffset, 1); }
  void setClientRateCode(std::string_view v) { leftStore(rec_, kClientRateCodeOffset, 1, v); }
  // In cents, so 12500 stands for 125.00 an hour. This rate is a field of its own, apart from the
  // nine of clientRates.
  double clientRate() const { return getMbfDouble(rec_, kClientRateOffset); }
  void setClientRate(double v) { setMbfDouble(rec_, kClientRateOffset, v); }
  // The timekeeper fields as stored ("001") and as numbers.
  std::string primaryTimekeeperText() const { return text(kClientPrimaryTimekeeperOffset, 3); }
  // Read as a number, "001" gives 1 and "000" gives 0. isDeleted rests on this value.
  double primaryTimekeeper() const { return number(kClientPrimaryTimekeeperOffset, 3); }
  // Takes the digits as text, so the caller supplies the leading zeros, as in "001". Storing "000"
  // marks the client as deleted, but leaves it in both chains and in the keys.
  void setPrimaryTimekeeper(std::string_view v) {
    leftStore(rec_, kClientPrimaryTimekeeperOffset, 3, v);
  }
  // A 0 in this field or in the originating one does not mark a deletion; isDeleted looks at the
  // primary timekeeper alone.
  double secondaryTimekeeper() const { return number(kClientSecondaryTimekeeperOffset, 3); }
  void setSecondaryTimekeeper(std::string_view v) {
    leftStore(rec_, kClientSecondaryTimekeeperOffset, 3, v);
  }
  double originatingTimekeeper() const { return number(kClientOriginatingTimekeeperOffset, 3); }
  // Like the other timekeeper setters, it formats nothing: 12 has to arrive as "012".
  void setOriginatingTimekeeper(std::string_view v) {
    leftStore(rec_, kClientOriginatingTimekeeperOffset, 3, v);
  }
  // A deleted client: its primary timekeeper reads as the number 0.
  bool isDeleted() const { return primaryTimekeeper() == 0; }
  std::string clientCategoryText() const { return text(kClientCategoryOffset, 3); }
  // The category number is also the record number of its description in qkcat.dta.
  double clientCategory() const { return number(kClientCategoryOffset, 3); }
  void setClientCategory(std::string_view v) { leftStore(rec_, kClientCategoryOffset, 3, v); }
  // The stored byte itself, with no trimming or conversion, so a blank comes back as a blank.
  char clientRateKind() const { return flag(kClientRateKindOffset); }
  void setClientRateKind(char v) { setFlag(kClientRateKindOffset, v); }
  // REQUIRES: 1 <= index <= 9.
  double clientRates(int index) const { return getMbfDouble(rec_, rateOffset(index)); }
  // REQUIRES: 1 <= index <= 9.
  void setClientRates(int index, double v) { setMbfDouble(rec_, rateOffset(index), v); }
  // In hundredths of an hour: 1250 stands for 12.5 hours.
  double hoursBudget() const { return getMbfDouble(rec_, kClientHoursBudgetOffset); }
  // The caller scales the value first: 40 hours is passed as 4000.
  void setHoursBudget(double v) { setMbfDouble(rec_, kClientHoursBudgetOffset, v); }
  // In cents: 50000 stands for 500.00.
  double amountBudget() const { return getMbfDouble(rec_, kClientAmountBudgetOffset); }
  void setAmountBudget(double v) { setMbfDouble(rec_, kClientAmountBudgetOffset, v); }

  // The one-character billing codes, by their offset constant (kClientBillingCode..Offset).
  char billingCode(size_t offset) const { return flag(offset); }
  // The offset must be one of the code constants, 521 to 545, because any other would overwrite a
  // different field. For FC, one call sets just one of its three bytes.
  void setBillingCode(size_t offset, char v) { setFlag(offset, v); }
  char billingFrequency() const { return flag(kClientBillingFrequencyOffset); }
  // The getters from here to AF are short forms of billingCode with the matching offset. Codes
  // without a getter of their own, such as PB or AR, are read through billingCode.
  char billingCodeFT() const { return flag(kClientBillingCodeFTOffset); }
  char billingCodeET() const { return flag(kClientBillingCodeETOffset); }
  char billingCodeAM() const { return flag(kClientBillingCodeAMOffset); }
  char billingCodeAT() const { return flag(kClientBillingCodeATOffset); }
  char billingCodeNB() const { return flag(kClientBillingCodeNBOffset); }
  char billingCodeFF() const { return flag(kClientBillingCodeFFOffset); }
  char billingCodeSF() const { return flag(kClientBillingCodeSFOffset); }
  char billingCodeEF() const { return flag(kClientBillingCodeEFOffset); }
  char billingCodeAF() const { return flag(kClientBillingCodeAFOffset); }
  // Three characters, bytes 526 to 528, and therefore text where the other codes are a single
  // char.
  std::string billingCodeFC() const { return text(kClientBillingCodeFCOffset, 3); }
  // The 25 billing-code bytes from PB to AF, as stored.
  std::string billingCodes() const { return text(kClientBillingCodesOffset, 25); }

  // Links of the two client chains are record numbers within qkclient.dta, with 0 at the end of a
  // chain. Check one with a ChainGuard before reading the record it names, as the walks in
  // client_lookup.cc do.
  uint64_t nextByNumber() const { return getLink(rec_, kClientNextByNumberOffset); }
  // Sets one direction in one record. Putting client 7 between 3 and 5 takes four stores: next of
  // 3 is 7, previous of 7 is 3, next of 7 is 5, previous of 5 is 7. Walks forward and back
  // disagree if one is left out.
  void setNextByNumber(uint64_t r) { setLink(rec_, kClientNextByNumberOffset, r); }
  // Followed when the wanted number lies below the first key entry, and when stepping back from a
  // client.
  uint64_t prevByNumber() const { return getLink(rec_, kClientPrevByNumberOffset); }
  void setPrevByNumber(uint64_t r) { setLink(rec_, kClientPrevByNumberOffset, r); }
  // The name chain runs through the same records as the number chain but is independent of it, so
  // adding or removing a client means relinking both.
  uint64_t nextByName() const { return getLink(rec_, kClientNextByNameOffset); }
  void setNextByName(uint64_t r) { setLink(rec_, kClientNextByNameOffset, r); }
  uint64_t prevByName() const { return getLink(rec_, kClientPrevByNameOffset); }
  // The backward name link is what findClientByName follows to reach clients sorted before the
  // first entry of the name key.
  void setPrevByName(uint64_t r) { setLink(rec_, kClientPrevByNameOffset, r); }
  // The next or previous client in the given order; 0 = none.
  uint64_t next(ClientOrder order) const {
    // Lets one walk serve both orders. Each call decodes the link from the buffer afresh, so after
    // the next record is read the same call gives that record's link.
    return order == ClientOrder::kByNumber ? nextByNumber() : nextByName();
  }
  // The mirror of next, used by walkBack and previousClient. At the first client of the order it
  // gives 0.
  uint64_t previous(ClientOrder order) const {
    return order == ClientOrder::kByNumber ? prevByNumber() : prevByName();
  }

  // A record number in qkfee.dta, not in the client file, so it has to be checked against the
  // record count of that file.
  uint64_t firstFee() const { return getLink(rec_, kClientFirstFeeOffset); }
  // Leaves lastFee and feeCount alone; the caller keeps the three in step when the client's fees
  // change.
  void setFirstFee(uint64_t r) { setLink(rec_, kClientFirstFeeOffset, r); }
  uint64_t lastFee() const { return getLink(rec_, kClientLastFeeOffset); }
  void setLastFee(uint64_t r) { setLink(rec_, kClientLastFeeOffset, r); }
  // The cost links work like the fee links but number the records of qkexp.dta.
  uint64_t firstCost() const { return getLink(rec_, kClientFirstCostOffset); }
  void setFirstCost(uint64_t r) { setLink(rec_, kClientFirstCostOffset, r); }
  uint64_t lastCost() const { return getLink(rec_, kClientLastCostOffset); }
  void setLastCost(uint64_t r) { setLink(rec_, kClientLastCostOffset, r); }
  // Returned as a double because the field is number text; nothing here compares it with the real
  // length of the fee chain.
  double feeCount() const { return number(kClientFeeCountOffset, 5); }
  // Stores the count right-justified in its 5 characters: a count of five digits fills the
  // field, its leading blank cut away.
  void setFeeCount(double v) { storeFixed(kClientFeeCountOffset, 5, v); }
  double costCount() const { return number(kClientCostCountOffset, 5); }
  // A count of 42 becomes three blanks and "42", the same form that setFeeCount writes.
  void setCostCount(double v) { storeFixed(kClientCostCountOffset, 5, v); }
  // Points into qkpymt.dta. Both receipt links lie within the link area, 584 to 689, and so fall
  // under its reset.
  uint64_t firstReceiptAlloc() const { return getLink(rec_, kClientFirstReceiptAllocOffset); }
  void setFirstReceiptAlloc(uint64_t r) { setLink(rec_, kClientFirstReceiptAllocOffset, r); }
  uint64_t lastReceiptAlloc() const { return getLink(rec_, kClientLastReceiptAllocOffset); }
  void setLastReceiptAlloc(uint64_t r) { setLink(rec_, kClientLastReceiptAllocOffset, r); }
  // Points into qkledger.dta. The two ledger links are the last fields of the link area, which
  // ends at 690.
  uint64_t firstLedger() const { return getLink(rec_, kClientFirstLedgerOffset); }
  void setFirstLedger(uint64_t r) { setLink(rec_, kClientFirstLedgerOffset, r); }
  uint64_t lastLedger() const { return getLink(rec_, kClientLastLedgerOffset); }
  void setLastLedger(uint64_t r) { setLink(rec_, kClientLastLedgerOffset, r); }
  // Stored just past the link area, so a reset of that area keeps the count.
  double statementCount() const { return number(kClientStatementCountOffset, 4); }
  // The field has four characters, one fewer than the fee and cost counts, so 9999 is the most it
  // can show.
  void setStatementCount(double v) { storeFixed(kClientStatementCountOffset, 4, v); }
  // The last 8 bytes of the record, 702 to 709. The record keeps no matching last link for this
  // file, and the link lies outside the area that is reset.
  uint64_t firstBillTo() const { return getLink(rec_, kClientFirstBillToOffset); }
  void setFirstBillTo(uint64_t r) { setLink(rec_, kClientFirstBillToOffset, r); }

 private:
  std::string text(size_t offset, size_t width) const { return getText(rec_, offset, width); }
  double number(size_t offset, size_t width) const { return getNumber(rec_, offset, width); }
  // numberTextFixed is given the field's own width and has already put the digits at the right, so
  // the left store only has to copy the text into place.
  void storeFixed(size_t offset, size_t width, double v) {
    leftStore(rec_, offset, width, numberTextFixed(v, width));
  }
  // The offset goes straight to the span, which does no range check, so it must lie below the
  // record size.
  char flag(size_t offset) const { return static_cast<char>(rec_[offset]); }
  void setFlag(size_t offset, char v) { rec_[offset] = static_cast<uint8_t>(v); }
  // Index 1 gives 433 and index 9 gives 433 + 64 = 497. The range matters: 0 would give 425, in
  // the bytes before the rates, and 10 would give 505, the hours budget.
  static size_t rateOffset(int index) {
    return kClientRatesOffset + 8 * static_cast<size_t>(index - 1);
  }

  // Not owned: the buffer must outlive the view. A view over a RecordFile's buffer shows whichever
  // record was read last; walkChain depends on this when it reads link after link through one
  // view. Values needed after another read must be taken out first.
  std::span<uint8_t> rec_;
};

}  // namespace records
