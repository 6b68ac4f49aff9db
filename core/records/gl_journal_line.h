// The journal lines of the general-ledger product (zjtrans.dta, 85-byte records, record n is
// line n) and the file that counts them (zjtrans.key, 128-byte records, only the count of record
// 1 is used; the rest of that record is carried as it is).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records::gl {

// zjtrans.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 accountNumber: MbfDouble
//      8     2 journalNumber: two digits
//     10     6 date: MMDDYY
//     16    12 reference
//     28     4 checkNumber: MbfSingle, 0 = none
//     32    40 description
//     72     1 side: "D" debit or "C" credit
//     73     8 amount: MbfDouble, cents
//     81     2 accountCode: copied from the account master
//     83     1 source: "B" for the lines the billing suite writes
//     84     1 added: "N" when the line is added
inline constexpr size_t kJournalLineRecordLength = 85;
inline constexpr size_t kLineAccountOffset = 0;
inline constexpr size_t kLineJournalOffset = 8, kLineJournalWidth = 2;
inline constexpr size_t kLineDateOffset = 10, kLineDateWidth = 6;
inline constexpr size_t kLineReferenceOffset = 16, kLineReferenceWidth = 12;
inline constexpr size_t kLineCheckOffset = 28;
inline constexpr size_t kLineDescriptionOffset = 32, kLineDescriptionWidth = 40;
inline constexpr size_t kLineSideOffset = 72;
inline constexpr size_t kLineAmountOffset = 73;
inline constexpr size_t kLineAccountCodeOffset = 81, kLineAccountCodeWidth = 2;
inline constexpr size_t kLineSourceOffset = 83, kLineAddedOffset = 84;
inline constexpr std::array<LayoutField, 11> kJournalLineFields{{
    {"accountNumber", kLineAccountOffset, 8, FieldEncoding::kMbfDouble},
    {"journalNumber", kLineJournalOffset, kLineJournalWidth, FieldEncoding::kDigitCode},
    {"date", kLineDateOffset, kLineDateWidth, FieldEncoding::kDate},
    {"reference", kLineReferenceOffset, kLineReferenceWidth, FieldEncoding::kText},
    {"checkNumber", kLineCheckOffset, 4, FieldEncoding::kMbfSingle},
    {"description", kLineDescriptionOffset, kLineDescriptionWidth, FieldEncoding::kText},
    {"side", kLineSideOffset, 1, FieldEncoding::kFlag},
    {"amount", kLineAmountOffset, 8, FieldEncoding::kMbfDouble},
    {"accountCode", kLineAccountCodeOffset, kLineAccountCodeWidth, FieldEncoding::kNumberText},
    {"source", kLineSourceOffset, 1, FieldEncoding::kFlag},
    {"added", kLineAddedOffset, 1, FieldEncoding::kFlag},
}};
static_assert(records::layoutIsContiguous(kJournalLineFields) &&
              records::layoutWidth(kJournalLineFields) == kJournalLineRecordLength);

// The source letter of the lines this suite writes, and the mark of an added line.
inline constexpr char kBillingSource = 'B';
inline constexpr char kAddedMark = 'N';

class JournalLine : public FixedRecord<kJournalLineRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  double account() const { return mbfDouble(kLineAccountOffset); }
  void setAccount(double n) { setDouble(kLineAccountOffset, n); }
  std::string journalText() const { return text(kLineJournalOffset, kLineJournalWidth); }
  void setJournalText(const std::string& t) { setRight(kLineJournalOffset, kLineJournalWidth, t); }
  std::string date() const { return text(kLineDateOffset, kLineDateWidth); }
  void setDate(const std::string& d) { setText(kLineDateOffset, kLineDateWidth, d); }
  std::string reference() const { return text(kLineReferenceOffset, kLineReferenceWidth); }
  void setReference(const std::string& r) { setText(kLineReferenceOffset, kLineReferenceWidth, r); }
  double checkNumber() const { return mbfSingle(kLineCheckOffset); }
  void setCheckNumber(double n) { setSingle(kLineCheckOffset, n); }
  std::string description() const { return text(kLineDescriptionOffset, kLineDescriptionWidth); }
  void setDescription(const std::string& d) {
    setText(kLineDescriptionOffset, kLineDescriptionWidth, d);
  }
  char side() const { return static_cast<char>(bytes()[kLineSideOffset]); }
  void setSide(char s) { bytes()[kLineSideOffset] = static_cast<uint8_t>(s); }
  double amount() const { return mbfDouble(kLineAmountOffset); }
  void setAmount(double cents) { setDouble(kLineAmountOffset, cents); }
  std::string accountCode() const { return text(kLineAccountCodeOffset, kLineAccountCodeWidth); }
  void setAccountCode(const std::string& c) {
    setText(kLineAccountCodeOffset, kLineAccountCodeWidth, c);
  }
  char source() const { return static_cast<char>(bytes()[kLineSourceOffset]); }
  void setSource(char s) { bytes()[kLineSourceOffset] = static_cast<uint8_t>(s); }
  char added() const { return static_cast<char>(bytes()[kLineAddedOffset]); }
  void setAdded(char a) { bytes()[kLineAddedOffset] = static_cast<uint8_t>(a); }
};

// zjtrans.key: record 1 offset 0, 8 characters of number text, the number of journal lines.
inline constexpr size_t kJournalCountRecordLength = 128;
inline constexpr size_t kJournalCountOffset = 0, kJournalCountWidth = 8;

}  // namespace records::gl
