// The suite's records built byte by byte for the tests, the way another program of the suite
// leaves its files: MBF numbers, number text and blank-padded texts at the offsets the layouts
// name. Only the layouts' offset constants come from the record layer, never its classes or
// encoders, so that a fault in the record layer cannot hide in both the code and the test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/fee_transaction.h"

namespace officebytes {

// An MbfDouble (8 bytes) and an MbfSingle (4 bytes) of a value.
std::string mbf8(double value);
std::string mbf4(double value);
// The value of the 8 or 4 bytes at offset of a record.
double readMbf8(std::string_view rec, size_t offset);
double readMbf4(std::string_view rec, size_t offset);
// Number text of a whole number right-justified in width ("   12"; a non-negative value keeps
// its blank sign place); a longer text keeps its last width characters.
std::string rightNumber(long long value, size_t width);
// text left-justified in width, padded with blanks (cut when longer).
std::string leftText(std::string_view t, size_t width);
std::string blanks(size_t length);
// Writes bytes into rec at offset (rec grows with blanks when too short).
void put(std::string& rec, size_t offset, std::string_view bytes);
// The bytes of record n (from 1) of a file's contents; empty past its end.
std::string recordOf(const std::string& contents, size_t length, uint64_t n);
std::string join(const std::vector<std::string>& records);

// One record of blanks, set field by field; each setter returns the record, for a chain of them.
template <class Self>
class RecordBytes {
 public:
  explicit RecordBytes(size_t length) : bytes_(length, ' ') {}
  Self& raw(size_t offset, std::string_view b) {
    put(bytes_, offset, b);
    return self();
  }
  Self& text(size_t offset, size_t width, std::string_view t) {
    return raw(offset, leftText(t, width));
  }
  Self& flag(size_t offset, char c) { return raw(offset, std::string(1, c)); }
  Self& mbf8(size_t offset, double v) { return raw(offset, officebytes::mbf8(v)); }
  Self& mbf4(size_t offset, double v) { return raw(offset, officebytes::mbf4(v)); }
  Self& count(size_t offset, size_t width, long long v) {
    return raw(offset, rightNumber(v, width));
  }
  const std::string& bytes() const { return bytes_; }
  operator const std::string&() const { return bytes_; }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  std::string bytes_;
};

// A client record (710 bytes) of blanks; links are set by their offsets (kClientFirstFeeOffset).
class ClientRecord : public RecordBytes<ClientRecord> {
 public:
  ClientRecord() : RecordBytes(records::kClientRecordLength) {}
  ClientRecord& number(double v);
  ClientRecord& numberBytes(std::string_view eight);  // a damaged number, as it is
  ClientRecord& name(std::string_view t);
  ClientRecord& search(std::string_view t);
  ClientRecord& contact(std::string_view t);
  ClientRecord& phone(std::string_view t);
  ClientRecord& name2(std::string_view t);
  ClientRecord& line3(std::string_view t);
  ClientRecord& line4(std::string_view t);
  ClientRecord& opened(std::string_view mmddyy);
  ClientRecord& rateCode(char c);
  ClientRecord& clientRate(double cents);
  ClientRecord& primary(std::string_view timekeeper);
  ClientRecord& secondary(std::string_view timekeeper);
  ClientRecord& originating(std::string_view timekeeper);
  ClientRecord& category(std::string_view code);
  ClientRecord& rateKind(char c);
  ClientRecord& rate(size_t index, double cents);  // index 1 .. 9
  ClientRecord& budgets(double hours, double amount);
  ClientRecord& billingCodes(std::string_view all25);
  ClientRecord& frequency(char c);
  ClientRecord& taxCode(char c);
  ClientRecord& nonBillable(char c);
  ClientRecord& link(size_t offset, double record);
  // Every link of the record (number and name chains, fees, costs, receipts, ledger, bill-to).
  ClientRecord& allLinks(double record);
  ClientRecord& feeCount(std::string_view five);
  ClientRecord& costCount(std::string_view five);
  ClientRecord& statementCount(std::string_view four);
  ClientRecord& kept5(std::string_view eight);
};

// A fee record (74 bytes) of blanks.
class FeeRecord : public RecordBytes<FeeRecord> {
 public:
  FeeRecord() : RecordBytes(records::kFeeRecordLength) {}
  FeeRecord& client(double number);
  FeeRecord& timekeeper(std::string_view t);
  FeeRecord& date(std::string_view mmddyy);
  FeeRecord& billCode(char c);
  FeeRecord& rateCode(char c);
  FeeRecord& tcode(std::string_view t);
  FeeRecord& type(char c);
  FeeRecord& hours(double hundredths);
  FeeRecord& amount(double cents);
  FeeRecord& hold(char c);
  FeeRecord& taxCode(char c);
  FeeRecord& rate(double cents);
  FeeRecord& category(std::string_view t);
  FeeRecord& next(double record);
  FeeRecord& firstDesc(double record);
  FeeRecord& clientRecNo(double record);
  FeeRecord& deleted(char c);
  FeeRecord& source(char c);
};

// The fee record of a fixture's fee (its fields named as FeeRecord's setters: timekeeper, date,
// billCode, rateCode, tcode, type, hours, amount, hold, taxCode, rate, category, deleted,
// source), the last of its client's chain.
template <class Fee>
std::string feeRecordOf(const Fee& f, double client, double firstDesc, double clientRecNo) {
  return FeeRecord()
      .client(client)
      .timekeeper(f.timekeeper)
      .date(f.date)
      .billCode(f.billCode)
      .rateCode(f.rateCode)
      .tcode(f.tcode)
      .type(f.type)
      .hours(f.hours)
      .amount(f.amount)
      .hold(f.hold)
      .taxCode(f.taxCode)
      .rate(f.rate)
      .category(f.category)
      .next(0)
      .firstDesc(firstDesc)
      .clientRecNo(clientRecNo)
      .deleted(f.deleted)
      .source(f.source);
}

// A cost record (65 bytes) of blanks.
class CostRecord : public RecordBytes<CostRecord> {
 public:
  CostRecord() : RecordBytes(records::kCostRecordLength) {}
  CostRecord& client(double number);
  CostRecord& date(std::string_view mmddyy);
  CostRecord& billCode(char c);
  CostRecord& rateCode(char c);
  CostRecord& tcode(std::string_view t);
  CostRecord& type(char c);
  CostRecord& amount(double cents);
  CostRecord& hold(char c);
  CostRecord& taxCode(char c);
  CostRecord& next(double record);
  CostRecord& firstDesc(double record);
  CostRecord& clientRecNo(double record);
  CostRecord& deleted(char c);
  CostRecord& statement(std::string_view four);
  CostRecord& kind(char c);
  CostRecord& source(char c);
  CostRecord& enteredAmount(double cents);
};

// A description line (58 bytes): the text and the next line's record.
std::string descLine(std::string_view t, double next);

// The counts of record 1 of qkclient.key, each number text in 8 characters.
struct KeyCounts {
  long long entries = 0, clients = 0, fees = 0, feeLines = 0, costs = 0, costLines = 0;
};
// Record 1 of qkclient.key (256 bytes): the six counts, then blanks.
std::string clientKeyHeader(const KeyCounts& c);
// Record 1 of qkname.key: the entry count, then blanks.
std::string nameKeyHeader(long long entries);
// A key entry (16 bytes): the client number or the search name, then the client's record.
std::string numberEntry(double number, double record);
std::string nameEntry(std::string_view search, double record);
// A key file: the header record, then the entries 16 to a record, the last one blank-filled.
std::string keyFile(const std::string& header, const std::vector<std::string>& entries);

}  // namespace officebytes
