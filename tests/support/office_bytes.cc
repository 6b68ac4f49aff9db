/*
 * Encodes numbers and text into the fixed-width fields of the office's data files and decodes the
 * numbers again. Two private routines convert between double and the Microsoft binary
 * floating-point format in 4 or 8 bytes; the text helpers pad or cut to an exact width, so that
 * later fields keep their offsets. The record builders place single fields at the offsets of the
 * record layer and return the record for chaining, and the key functions at the end pack number or
 * name entries into records of equal length.
 */
#include "tests/support/office_bytes.h"

#include <cmath>

namespace officebytes {
namespace {

// The mantissa is stored low byte first and the exponent, biased by 128, in the last byte. The
// mantissa's top bit is always 1 and is not stored; the sign takes its place. For 10 in 4 bytes,
// frexp gives 0.625 and 4, the mantissa is A00000 hex, and the bytes are 00 00 20 84; -10 gives 00
// 00 A0 84. The magnitude must be below 2^127 and, unless zero, at least 2^-128, or the exponent
// does not fit its byte.
std::string mbf(double value, int mantissaBits, int bytes) {
  std::string out(bytes, '\0');
  // Zero is all zero bytes. Sent through the steps below it would get exponent byte 128, which
  // readMbf takes for 0.5.
  if (value == 0) return out;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  // The cast cuts off and does not round. Eight bytes hold any double's 53 bits exactly, but 0.1
  // in four bytes reads back slightly smaller.
  const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, mantissaBits));
  for (int i = 0; i < bytes - 1; ++i) out[i] = static_cast<char>((mantissa >> (8 * i)) & 0xFF);
  uint8_t top = static_cast<uint8_t>(out[bytes - 2]) & 0x7F;
  if (value < 0) top |= 0x80;
  out[bytes - 2] = static_cast<char>(top);
  out[bytes - 1] = static_cast<char>(exponent + 128);
  return out;
}

// Reverses mbf: 00 00 20 84 gives mantissa A00000 hex, scaled by 2^(132 - 128 - 24) to 10. The
// field must lie wholly inside rec, as the indexing is unchecked. A field left as blanks does not
// read as zero, since its exponent byte is 32.
double readMbf(std::string_view rec, size_t offset, int mantissaBits, int bytes) {
  const uint8_t exponent = static_cast<uint8_t>(rec[offset + bytes - 1]);
  if (exponent == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = bytes - 2; i >= 0; --i) {
    uint8_t b = static_cast<uint8_t>(rec[offset + i]);
    // Puts back the top mantissa bit in place of the sign, which is read from the untouched byte
    // further down.
    if (i == bytes - 2) b |= 0x80;
    mantissa = (mantissa << 8) | b;
  }
  const bool negative = (static_cast<uint8_t>(rec[offset + bytes - 2]) & 0x80) != 0;
  const double value = std::ldexp(static_cast<double>(mantissa), exponent - 128 - mantissaBits);
  return negative ? -value : value;
}

}  // namespace

std::string mbf8(double value) {
  return mbf(value, 56, 8);
}
std::string mbf4(double value) {
  return mbf(value, 24, 4);
}
double readMbf8(std::string_view rec, size_t offset) {
  return readMbf(rec, offset, 56, 8);
}
double readMbf4(std::string_view rec, size_t offset) {
  return readMbf(rec, offset, 24, 4);
}

// The number carries a sign position, blank or minus, which is the first thing lost when the width
// is short: 1 in width 2 gives " 1", 1001 in width 4 gives "1001", and 12345 in width 4 keeps only
// "2345".
std::string rightNumber(long long value, size_t width) {
  const std::string t = (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
  if (t.size() >= width) return t.substr(t.size() - width);
  return std::string(width - t.size(), ' ') + t;
}

// Also pads packed binary entries: the view carries its length, so zero bytes inside an encoded
// number survive.
std::string leftText(std::string_view t, size_t width) {
  std::string out(t.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string blanks(size_t length) {
  return std::string(length, ' ');
}

// Overwrites in place, so the fields behind do not move. A record that is too short grows with
// blanks first: 3 bytes put at 12 in a 10-byte record make it 15 long.
void put(std::string& rec, size_t offset, std::string_view bytes) {
  if (rec.size() < offset + bytes.size()) rec.resize(offset + bytes.size(), ' ');
  rec.replace(offset, bytes.size(), bytes);
}

// Records count from 1: record 2 of length 85 is bytes 85 to 169. A last record that is incomplete
// counts as absent and gives an empty string.
std::string recordOf(const std::string& contents, size_t length, uint64_t n) {
  const size_t start = (n - 1) * length;
  if (start + length > contents.size()) return std::string();
  return contents.substr(start, length);
}

std::string join(const std::vector<std::string>& records) {
  std::string all;
  for (const std::string& r : records) all += r;
  return all;
}

// With an offset as first argument, mbf8 is the record's own helper that stores the number in
// place, not the encoder above that returns bytes.
ClientRecord& ClientRecord::number(double v) {
  return mbf8(records::kClientNumberOffset, v);
}
// Takes the bytes unencoded, so the field can hold what mbf8 would never produce; the cut keeps a
// longer argument out of the next field.
ClientRecord& ClientRecord::numberBytes(std::string_view eight) {
  return raw(records::kClientNumberOffset, eight.substr(0, records::kClientNumberWidth));
}
ClientRecord& ClientRecord::name(std::string_view t) {
  return text(records::kClientNameOffset, records::kClientNameWidth, t);
}
ClientRecord& ClientRecord::search(std::string_view t) {
  return text(records::kClientSearchNameOffset, records::kClientSearchNameWidth, t);
}
ClientRecord& ClientRecord::contact(std::string_view t) {
  return text(records::kClientContactNameOffset, records::kClientContactNameWidth, t);
}
ClientRecord& ClientRecord::phone(std::string_view t) {
  return text(records::kClientPhoneNumberOffset, records::kClientPhoneNumberWidth, t);
}
ClientRecord& ClientRecord::name2(std::string_view t) {
  return text(records::kClientName2Offset, records::kClientName2Width, t);
}
ClientRecord& ClientRecord::line3(std::string_view t) {
  return text(records::kClientLine3Offset, records::kClientLine3Width, t);
}
ClientRecord& ClientRecord::line4(std::string_view t) {
  return text(records::kClientLine4Offset, records::kClientLine4Width, t);
}
// Writes month, day and year as one text, which relies on the three fields lying side by side in
// that order.
ClientRecord& ClientRecord::opened(std::string_view mmddyy) {
  return text(records::kClientOpenedMonthOffset,
              records::kClientOpenedMonthWidth + records::kClientOpenedDayWidth +
                  records::kClientOpenedYearWidth,
              mmddyy);
}
ClientRecord& ClientRecord::rateCode(char c) {
  return flag(records::kClientRateCodeOffset, c);
}
ClientRecord& ClientRecord::clientRate(double cents) {
  return mbf8(records::kClientRateOffset, cents);
}
ClientRecord& ClientRecord::primary(std::string_view timekeeper) {
  return text(records::kClientPrimaryTimekeeperOffset, records::kClientPrimaryTimekeeperWidth,
              timekeeper);
}
ClientRecord& ClientRecord::secondary(std::string_view timekeeper) {
  return text(records::kClientSecondaryTimekeeperOffset, records::kClientSecondaryTimekeeperWidth,
              timekeeper);
}
ClientRecord& ClientRecord::originating(std::string_view timekeeper) {
  return text(records::kClientOriginatingTimekeeperOffset,
              records::kClientOriginatingTimekeeperWidth, timekeeper);
}
ClientRecord& ClientRecord::category(std::string_view code) {
  return text(records::kClientCategoryOffset, records::kClientCategoryWidth, code);
}
ClientRecord& ClientRecord::rateKind(char c) {
  return flag(records::kClientRateKindOffset, c);
}
// The index counts from 1: rate 3 is 16 bytes after the first.
ClientRecord& ClientRecord::rate(size_t index, double cents) {
  return mbf8(records::kClientRatesOffset + 8 * (index - 1), cents);
}
ClientRecord& ClientRecord::budgets(double hours, double amount) {
  mbf8(records::kClientHoursBudgetOffset, hours);
  return mbf8(records::kClientAmountBudgetOffset, amount);
}
ClientRecord& ClientRecord::billingCodes(std::string_view all25) {
  return text(records::kClientBillingCodesOffset, records::kClientBillingCodesWidth, all25);
}
ClientRecord& ClientRecord::frequency(char c) {
  return flag(records::kClientBillingFrequencyOffset, c);
}
ClientRecord& ClientRecord::taxCode(char c) {
  return flag(records::kClientBillingCodeFTOffset, c);
}
ClientRecord& ClientRecord::nonBillable(char c) {
  return flag(records::kClientBillingCodeNBOffset, c);
}
ClientRecord& ClientRecord::link(size_t offset, double record) {
  return mbf8(offset, record);
}
// Fills two runs of links and the single bill-to link, stepping over the counts between them. Each
// run must be a whole number of link widths, or its last link would spill into the count that ends
// it. Call this before link when one link is to differ, since it overwrites them all.
ClientRecord& ClientRecord::allLinks(double record) {
  for (size_t at = records::kClientNextByNumberOffset; at < records::kClientFeeCountOffset;
       at += records::kClientLinkWidth)
    link(at, record);
  for (size_t at = records::kClientFirstReceiptAllocOffset;
       at < records::kClientStatementCountOffset; at += records::kClientLinkWidth) {
    link(at, record);
  }
  return link(records::kClientFirstBillToOffset, record);
}
ClientRecord& ClientRecord::feeCount(std::string_view five) {
  return text(records::kClientFeeCountOffset, records::kClientFeeCountWidth, five);
}
ClientRecord& ClientRecord::costCount(std::string_view five) {
  return text(records::kClientCostCountOffset, records::kClientCostCountWidth, five);
}
ClientRecord& ClientRecord::statementCount(std::string_view four) {
  return text(records::kClientStatementCountOffset, records::kClientStatementCountWidth, four);
}
ClientRecord& ClientRecord::kept5(std::string_view eight) {
  return text(records::kClientKept5Offset, records::kClientKept5Width, eight);
}

FeeRecord& FeeRecord::client(double number) {
  return mbf8(records::kFeeClientNumberOffset, number);
}
FeeRecord& FeeRecord::timekeeper(std::string_view t) {
  return text(records::kFeeTimekeeperOffset, records::kFeeTimekeeperWidth, t);
}
FeeRecord& FeeRecord::date(std::string_view mmddyy) {
  return text(records::kFeeTransDateOffset, records::kFeeTransDateWidth, mmddyy);
}
FeeRecord& FeeRecord::billCode(char c) {
  return flag(records::kFeeBillCodeOffset, c);
}
FeeRecord& FeeRecord::rateCode(char c) {
  return flag(records::kFeeRateCodeOffset, c);
}
FeeRecord& FeeRecord::tcode(std::string_view t) {
  return text(records::kFeeTcodeOffset, records::kFeeTcodeWidth, t);
}
FeeRecord& FeeRecord::type(char c) {
  return flag(records::kFeeTransTypeOffset, c);
}
// Stored as given, without scaling: one and a half hours is passed as 150.
FeeRecord& FeeRecord::hours(double hundredths) {
  return mbf8(records::kFeeHoursOffset, hundredths);
}
FeeRecord& FeeRecord::amount(double cents) {
  return mbf8(records::kFeeAmountOffset, cents);
}
FeeRecord& FeeRecord::hold(char c) {
  return flag(records::kFeeHoldStatusOffset, c);
}
FeeRecord& FeeRecord::taxCode(char c) {
  return flag(records::kFeeSalesTaxCodeOffset, c);
}
FeeRecord& FeeRecord::rate(double cents) {
  return mbf8(records::kFeeRateOffset, cents);
}
FeeRecord& FeeRecord::category(std::string_view t) {
  return text(records::kFeeCategoryOffset, records::kFeeCategoryWidth, t);
}
FeeRecord& FeeRecord::next(double record) {
  return mbf8(records::kFeeNextTransOffset, record);
}
FeeRecord& FeeRecord::firstDesc(double record) {
  return mbf8(records::kFeeFirstDescOffset, record);
}
// This link is a 4-byte number, unlike next and firstDesc with 8, and has to be read back with
// readMbf4; record numbers are exact up to 16777216.
FeeRecord& FeeRecord::clientRecNo(double record) {
  return mbf4(records::kFeeClientRecNoOffset, record);
}
FeeRecord& FeeRecord::deleted(char c) {
  return flag(records::kFeeDeletedFlagOffset, c);
}
FeeRecord& FeeRecord::source(char c) {
  return flag(records::kFeeSourceOffset, c);
}

CostRecord& CostRecord::client(double number) {
  return mbf8(records::kCostClientNumberOffset, number);
}
CostRecord& CostRecord::date(std::string_view mmddyy) {
  return text(records::kCostTransDateOffset, records::kCostTransDateWidth, mmddyy);
}
CostRecord& CostRecord::billCode(char c) {
  return flag(records::kCostBillCodeOffset, c);
}
CostRecord& CostRecord::rateCode(char c) {
  return flag(records::kCostRateCodeOffset, c);
}
CostRecord& CostRecord::tcode(std::string_view t) {
  return text(records::kCostTcodeOffset, records::kCostTcodeWidth, t);
}
CostRecord& CostRecord::type(char c) {
  return flag(records::kCostTransTypeOffset, c);
}
CostRecord& CostRecord::amount(double cents) {
  return mbf8(records::kCostAmountOffset, cents);
}
CostRecord& CostRecord::hold(char c) {
  return flag(records::kCostHoldStatusOffset, c);
}
CostRecord& CostRecord::taxCode(char c) {
  return flag(records::kCostSalesTaxCodeOffset, c);
}
CostRecord& CostRecord::next(double record) {
  return mbf8(records::kCostNextTransOffset, record);
}
CostRecord& CostRecord::firstDesc(double record) {
  return mbf8(records::kCostFirstDescOffset, record);
}
CostRecord& CostRecord::clientRecNo(double record) {
  return mbf4(records::kCostClientRecNoOffset, record);
}
// Independent of hold: a deleted cost with status 'D' needs both calls, as costBytes in the ledger
// fixture makes them.
CostRecord& CostRecord::deleted(char c) {
  return flag(records::kCostDeletedFlagOffset, c);
}
CostRecord& CostRecord::statement(std::string_view four) {
  return text(records::kCostStatementNumberOffset, records::kCostStatementNumberWidth, four);
}
CostRecord& CostRecord::kind(char c) {
  return flag(records::kCostKindOffset, c);
}
CostRecord& CostRecord::source(char c) {
  return flag(records::kCostSourceOffset, c);
}
CostRecord& CostRecord::enteredAmount(double cents) {
  return mbf8(records::kCostEnteredAmountOffset, cents);
}

// The text is padded to its full width even when short, so the link stands at the same offset in
// each line.
std::string descLine(std::string_view t, double next) {
  return leftText(t, records::kDescTextWidth) + mbf8(next);
}

std::string clientKeyHeader(const KeyCounts& c) {
  std::string rec = blanks(records::kClientKeyRecordLength);
  const std::pair<size_t, long long> counts[] = {
      {records::kKeyEntryCountOffset, c.entries}, {records::kKeyMasterCountOffset, c.clients},
      {records::kKeyFeeCountOffset, c.fees},      {records::kKeyFeeDescCountOffset, c.feeLines},
      {records::kKeyCostCountOffset, c.costs},    {records::kKeyCostDescCountOffset, c.costLines}};
  // Each count goes right-justified to its own offset; the rest of the header stays blank.
  for (const auto& [at, n] : counts) put(rec, at, rightNumber(n, records::kKeyCountWidth));
  return rec;
}

std::string nameKeyHeader(long long entries) {
  std::string rec = blanks(records::kClientKeyRecordLength);
  put(rec, records::kKeyEntryCountOffset, rightNumber(entries, records::kKeyCountWidth));
  return rec;
}

std::string numberEntry(double number, double record) {
  return mbf8(number) + mbf8(record);
}

std::string nameEntry(std::string_view search, double record) {
  return leftText(search, records::kKeyEntryKeyWidth) + mbf8(record);
}

// Entries are written in the order given, so the caller sorts them. The header takes the first
// record, each full group of entries one more, and a partly filled last one is padded with blanks;
// one entry more than a record holds therefore makes three records in all, and no entries leave
// the header alone.
std::string keyFile(const std::string& header, const std::vector<std::string>& entries) {
  std::string out = leftText(header, records::kClientKeyRecordLength);
  for (size_t i = 0; i < entries.size(); i += records::kKeyEntriesPerRecord) {
    std::string rec;
    for (size_t k = i; k < entries.size() && k < i + records::kKeyEntriesPerRecord; ++k)
      rec += entries[k];
    out += leftText(rec, records::kClientKeyRecordLength);
  }
  return out;
}

}  // namespace officebytes
