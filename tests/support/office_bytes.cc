#include "tests/support/office_bytes.h"

#include <cmath>

namespace officebytes {
namespace {

namespace cl = records::client_layout;
namespace fl = records::fee_layout;
namespace co = records::cost_layout;
namespace kl = records::key_layout;
namespace dl = records::description_layout;

std::string mbf(double value, int mantissaBits, int bytes) {
  std::string out(bytes, '\0');
  if (value == 0) return out;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, mantissaBits));
  for (int i = 0; i < bytes - 1; ++i) out[i] = static_cast<char>((mantissa >> (8 * i)) & 0xFF);
  uint8_t top = static_cast<uint8_t>(out[bytes - 2]) & 0x7F;
  if (value < 0) top |= 0x80;
  out[bytes - 2] = static_cast<char>(top);
  out[bytes - 1] = static_cast<char>(exponent + 128);
  return out;
}

double readMbf(std::string_view rec, size_t offset, int mantissaBits, int bytes) {
  const uint8_t exponent = static_cast<uint8_t>(rec[offset + bytes - 1]);
  if (exponent == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = bytes - 2; i >= 0; --i) {
    uint8_t b = static_cast<uint8_t>(rec[offset + i]);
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

std::string rightNumber(long long value, size_t width) {
  const std::string t = (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
  if (t.size() >= width) return t.substr(t.size() - width);
  return std::string(width - t.size(), ' ') + t;
}

std::string leftText(std::string_view t, size_t width) {
  std::string out(t.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string blanks(size_t length) {
  return std::string(length, ' ');
}

void put(std::string& rec, size_t offset, std::string_view bytes) {
  if (rec.size() < offset + bytes.size()) rec.resize(offset + bytes.size(), ' ');
  rec.replace(offset, bytes.size(), bytes);
}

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

ClientRecord& ClientRecord::number(double v) {
  return mbf8(cl::kClientNumber, v);
}
ClientRecord& ClientRecord::numberBytes(std::string_view eight) {
  return raw(cl::kClientNumber, eight.substr(0, cl::kClientNumberWidth));
}
ClientRecord& ClientRecord::name(std::string_view t) {
  return text(cl::kClientName, cl::kClientNameWidth, t);
}
ClientRecord& ClientRecord::search(std::string_view t) {
  return text(cl::kSearchName, cl::kSearchNameWidth, t);
}
ClientRecord& ClientRecord::contact(std::string_view t) {
  return text(cl::kContactName, cl::kContactNameWidth, t);
}
ClientRecord& ClientRecord::phone(std::string_view t) {
  return text(cl::kPhoneNumber, cl::kPhoneNumberWidth, t);
}
ClientRecord& ClientRecord::name2(std::string_view t) {
  return text(cl::kClientName2, cl::kClientName2Width, t);
}
ClientRecord& ClientRecord::line3(std::string_view t) {
  return text(cl::kClientLine3, cl::kClientLine3Width, t);
}
ClientRecord& ClientRecord::line4(std::string_view t) {
  return text(cl::kClientLine4, cl::kClientLine4Width, t);
}
ClientRecord& ClientRecord::opened(std::string_view mmddyy) {
  return text(cl::kOpenedMonth, cl::kOpenedMonthWidth + cl::kOpenedDayWidth + cl::kOpenedYearWidth,
              mmddyy);
}
ClientRecord& ClientRecord::rateCode(char c) {
  return flag(cl::kClientRateCode, c);
}
ClientRecord& ClientRecord::clientRate(double cents) {
  return mbf8(cl::kClientRate, cents);
}
ClientRecord& ClientRecord::primary(std::string_view timekeeper) {
  return text(cl::kPrimaryTimekeeper, cl::kPrimaryTimekeeperWidth, timekeeper);
}
ClientRecord& ClientRecord::secondary(std::string_view timekeeper) {
  return text(cl::kSecondaryTimekeeper, cl::kSecondaryTimekeeperWidth, timekeeper);
}
ClientRecord& ClientRecord::originating(std::string_view timekeeper) {
  return text(cl::kOriginatingTimekeeper, cl::kOriginatingTimekeeperWidth, timekeeper);
}
ClientRecord& ClientRecord::category(std::string_view code) {
  return text(cl::kClientCategory, cl::kClientCategoryWidth, code);
}
ClientRecord& ClientRecord::rateKind(char c) {
  return flag(cl::kClientRateKind, c);
}
ClientRecord& ClientRecord::rate(size_t index, double cents) {
  return mbf8(cl::kClientRates + 8 * (index - 1), cents);
}
ClientRecord& ClientRecord::budgets(double hours, double amount) {
  mbf8(cl::kHoursBudget, hours);
  return mbf8(cl::kAmountBudget, amount);
}
ClientRecord& ClientRecord::billingCodes(std::string_view all25) {
  return text(cl::kBillingCodes, cl::kBillingCodesWidth, all25);
}
ClientRecord& ClientRecord::frequency(char c) {
  return flag(cl::kBillingFrequency, c);
}
ClientRecord& ClientRecord::taxCode(char c) {
  return flag(cl::kBillingCodeFT, c);
}
ClientRecord& ClientRecord::nonBillable(char c) {
  return flag(cl::kBillingCodeNB, c);
}
ClientRecord& ClientRecord::link(size_t offset, double record) {
  return mbf8(offset, record);
}
ClientRecord& ClientRecord::allLinks(double record) {
  for (size_t at = cl::kNextByNumber; at < cl::kFeeCount; at += cl::kLinkWidth) link(at, record);
  for (size_t at = cl::kFirstReceiptAlloc; at < cl::kStatementCount; at += cl::kLinkWidth) {
    link(at, record);
  }
  return link(cl::kFirstBillTo, record);
}
ClientRecord& ClientRecord::feeCount(std::string_view five) {
  return text(cl::kFeeCount, cl::kFeeCountWidth, five);
}
ClientRecord& ClientRecord::costCount(std::string_view five) {
  return text(cl::kCostCount, cl::kCostCountWidth, five);
}
ClientRecord& ClientRecord::statementCount(std::string_view four) {
  return text(cl::kStatementCount, cl::kStatementCountWidth, four);
}
ClientRecord& ClientRecord::kept5(std::string_view eight) {
  return text(cl::kKept5, cl::kKept5Width, eight);
}

FeeRecord& FeeRecord::client(double number) {
  return mbf8(fl::kClientNumber, number);
}
FeeRecord& FeeRecord::timekeeper(std::string_view t) {
  return text(fl::kTimekeeper, fl::kTimekeeperWidth, t);
}
FeeRecord& FeeRecord::date(std::string_view mmddyy) {
  return text(fl::kTransDate, fl::kTransDateWidth, mmddyy);
}
FeeRecord& FeeRecord::billCode(char c) {
  return flag(fl::kBillCode, c);
}
FeeRecord& FeeRecord::rateCode(char c) {
  return flag(fl::kRateCode, c);
}
FeeRecord& FeeRecord::tcode(std::string_view t) {
  return text(fl::kTcode, fl::kTcodeWidth, t);
}
FeeRecord& FeeRecord::type(char c) {
  return flag(fl::kTransType, c);
}
FeeRecord& FeeRecord::hours(double hundredths) {
  return mbf8(fl::kHours, hundredths);
}
FeeRecord& FeeRecord::amount(double cents) {
  return mbf8(fl::kAmount, cents);
}
FeeRecord& FeeRecord::hold(char c) {
  return flag(fl::kHoldStatus, c);
}
FeeRecord& FeeRecord::taxCode(char c) {
  return flag(fl::kSalesTaxCode, c);
}
FeeRecord& FeeRecord::rate(double cents) {
  return mbf8(fl::kRate, cents);
}
FeeRecord& FeeRecord::category(std::string_view t) {
  return text(fl::kCategory, fl::kCategoryWidth, t);
}
FeeRecord& FeeRecord::next(double record) {
  return mbf8(fl::kNextTrans, record);
}
FeeRecord& FeeRecord::firstDesc(double record) {
  return mbf8(fl::kFirstDesc, record);
}
FeeRecord& FeeRecord::clientRecNo(double record) {
  return mbf4(fl::kClientRecNo, record);
}
FeeRecord& FeeRecord::deleted(char c) {
  return flag(fl::kDeletedFlag, c);
}
FeeRecord& FeeRecord::source(char c) {
  return flag(fl::kSource, c);
}

CostRecord& CostRecord::client(double number) {
  return mbf8(co::kClientNumber, number);
}
CostRecord& CostRecord::date(std::string_view mmddyy) {
  return text(co::kTransDate, co::kTransDateWidth, mmddyy);
}
CostRecord& CostRecord::billCode(char c) {
  return flag(co::kBillCode, c);
}
CostRecord& CostRecord::rateCode(char c) {
  return flag(co::kRateCode, c);
}
CostRecord& CostRecord::tcode(std::string_view t) {
  return text(co::kTcode, co::kTcodeWidth, t);
}
CostRecord& CostRecord::type(char c) {
  return flag(co::kTransType, c);
}
CostRecord& CostRecord::amount(double cents) {
  return mbf8(co::kAmount, cents);
}
CostRecord& CostRecord::hold(char c) {
  return flag(co::kHoldStatus, c);
}
CostRecord& CostRecord::taxCode(char c) {
  return flag(co::kSalesTaxCode, c);
}
CostRecord& CostRecord::next(double record) {
  return mbf8(co::kNextTrans, record);
}
CostRecord& CostRecord::firstDesc(double record) {
  return mbf8(co::kFirstDesc, record);
}
CostRecord& CostRecord::clientRecNo(double record) {
  return mbf4(co::kClientRecNo, record);
}
CostRecord& CostRecord::deleted(char c) {
  return flag(co::kDeletedFlag, c);
}
CostRecord& CostRecord::statement(std::string_view four) {
  return text(co::kStatementNumber, co::kStatementNumberWidth, four);
}
CostRecord& CostRecord::kind(char c) {
  return flag(co::kCostKind, c);
}
CostRecord& CostRecord::source(char c) {
  return flag(co::kSource, c);
}
CostRecord& CostRecord::enteredAmount(double cents) {
  return mbf8(co::kEnteredAmount, cents);
}

std::string descLine(std::string_view t, double next) {
  return leftText(t, dl::kDescTextWidth) + mbf8(next);
}

std::string clientKeyHeader(const KeyCounts& c) {
  std::string rec = blanks(kl::kRecordLength);
  const std::pair<size_t, long long> counts[] = {
      {kl::kEntryCount, c.entries}, {kl::kMasterCount, c.clients},
      {kl::kFeeCount, c.fees},      {kl::kFeeDescCount, c.feeLines},
      {kl::kCostCount, c.costs},    {kl::kCostDescCount, c.costLines}};
  for (const auto& [at, n] : counts) put(rec, at, rightNumber(n, kl::kCountWidth));
  return rec;
}

std::string nameKeyHeader(long long entries) {
  std::string rec = blanks(kl::kRecordLength);
  put(rec, kl::kEntryCount, rightNumber(entries, kl::kCountWidth));
  return rec;
}

std::string numberEntry(double number, double record) {
  return mbf8(number) + mbf8(record);
}

std::string nameEntry(std::string_view search, double record) {
  return leftText(search, kl::kEntryKeyWidth) + mbf8(record);
}

std::string keyFile(const std::string& header, const std::vector<std::string>& entries) {
  std::string out = leftText(header, kl::kRecordLength);
  for (size_t i = 0; i < entries.size(); i += kl::kEntriesPerRecord) {
    std::string rec;
    for (size_t k = i; k < entries.size() && k < i + kl::kEntriesPerRecord; ++k) rec += entries[k];
    out += leftText(rec, kl::kRecordLength);
  }
  return out;
}

}  // namespace officebytes
