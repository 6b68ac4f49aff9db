/*
 * Builds a small office on disk for the cost entry tests, runs the program on it with typed keys
 * and reads the resulting records back. The client, cost and description records are kept in
 * memory as raw bytes; the setup methods change them there and writeCostFiles then writes the
 * files out whole. Record numbers count from one and zero means no record, so record n sits at
 * index n - 1. The cost readers at the end go to the files instead, and so see what a run left
 * there.
 */
#include "tests/support/cost_office.h"

#include <fstream>

#include "apps/exp/cost_entry.h"
#include "tests/support/ledger_fixture.h"
#include "tests/support/office_bytes.h"

namespace costtest {
namespace {

using officebytes::leftText;
using officebytes::mbf8;
using officebytes::put;
using officebytes::readMbf4;
using officebytes::readMbf8;
using officebytes::recordOf;
using officebytes::rightNumber;

// The ledger's first record is padded to this length so that the statement after it begins at byte
// 234.
constexpr size_t kCostLength = records::kCostRecordLength, kLedgerLength = 234;

void writeFile(const std::string& name, const std::string& bytes) {
  // Binary mode keeps bytes that happen to equal a newline unchanged. The temporary stream closes
  // at the end of the statement, so the file can be read straight afterwards.
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

double CostBytes::clientNumber() const {
  return readMbf8(raw, records::kCostClientNumberOffset);
}
double CostBytes::amount() const {
  return readMbf8(raw, records::kCostAmountOffset);
}
uint64_t CostBytes::nextTrans() const {
  // Links are stored as floating-point numbers and converted here; zero ends the chain.
  return static_cast<uint64_t>(readMbf8(raw, records::kCostNextTransOffset));
}
uint64_t CostBytes::firstDesc() const {
  return static_cast<uint64_t>(readMbf8(raw, records::kCostFirstDescOffset));
}
uint64_t CostBytes::clientRecNo() const {
  // This field is read with readMbf4, while the other numbers here use readMbf8.
  return static_cast<uint64_t>(readMbf4(raw, records::kCostClientRecNoOffset));
}
double CostBytes::entered() const {
  return readMbf8(raw, records::kCostEnteredAmountOffset);
}

void CostOffice::SetUp() {
  FeeOffice::SetUp();
  // A fatal failure in the base setup only returns from that function, so it has to be checked
  // before building on it.
  if (HasFatalFailure()) return;
  tcodes_ = {
      {'0', "PHOTOCOPIES", 12, 0, 1500, ' ', '0', {}, 'E'},
      {'0', "MILEAGE", 8, 12345, 0, ' ', '0', {}, 'E'},
      {'0', "FILING FEE", 11, 12345, 500, ' ', '0', {}, 'A'},
      {'1', "PAYMENT RECEIVED", 0, 0, 0, ' ', '0', {}, 'E'},
      {'4', "", 0, 0, 0, ' ', '0', {{"NOTE:", 6}}, 'E'},
      {'6', "PROGRESS BILLING", 17, 0, 0, ' ', '0', {}, 'F'},
      {'9', "FINANCE CHARGE CREDIT", 0, 0, 0, ' ', '0', {}, 'E'},
      {'0', "CONFERENCE", 11, 125000, 0, ' ', '0', {}, 'F'},
      {'*', "UNUSED", 0, 0, 0, ' ', '0', {}, 'E'},
      {'3', "PAYMENT ON COSTS", 0, 0, 0, ' ', '0', {}, 'A'},
  };
  // This must come before writeCostFiles, which reads qkclient.key and changes only its counts.
  // The billing codes set in between reach the disk with that later call.
  writeOffice();
  for (std::string& client : clientRecords_) {
    put(client, records::kClientBillingCodeETOffset, "1");
    put(client, records::kClientBillingCodeATOffset, "0");
  }
  writeCostFiles();
}

void CostOffice::addStoredCost(size_t c, const StoredCost& s) {
  std::string& client = clientRecords_[c];
  uint64_t first = 0;
  // The lines are stored last to first because each record holds the number of the line after it.
  // Three lines in an empty file become records 1, 2 and 3 for the third, second and first line,
  // and the cost then points to 3. Without lines the pointer stays 0.
  for (size_t k = s.lines.size(); k > 0; --k) {
    costDescRecords_.push_back(officebytes::descLine(s.lines[k - 1], static_cast<double>(first)));
    first = costDescRecords_.size();
  }
  // The new cost ends its client's chain, so its next link is 0. The client index counts from
  // zero, hence c + 1, and hold code D also marks the record as deleted.
  costRecords_.push_back(officebytes::CostRecord()
                             .client(clients_[c].number)
                             .date(s.date)
                             .billCode(s.billCode)
                             .rateCode(s.rateCode)
                             .tcode(s.tcode)
                             .type(s.type)
                             .amount(s.amount)
                             .hold(s.hold)
                             .taxCode(s.taxCode)
                             .next(0)
                             .firstDesc(static_cast<double>(first))
                             .clientRecNo(static_cast<double>(c + 1))
                             .deleted(s.hold == 'D' ? 'Y' : ' ')
                             .statement(s.statement)
                             .kind(s.kind)
                             .source(s.source)
                             .enteredAmount(s.entered));
  const double r = static_cast<double>(costRecords_.size());
  // The old last number must be read before it is overwritten below, or the new cost would link to
  // itself. If a client owns record 1 and its next cost becomes record 3, record 1 is linked to 3,
  // the first number stays 1 and the last becomes 3.
  const uint64_t last = static_cast<uint64_t>(readMbf8(client, records::kClientLastCostOffset));
  if (last != 0) put(costRecords_[last - 1], records::kCostNextTransOffset, mbf8(r));
  if (readMbf8(client, records::kClientFirstCostOffset) == 0)
    put(client, records::kClientFirstCostOffset, mbf8(r));
  put(client, records::kClientLastCostOffset, mbf8(r));
  // The count is right-aligned text. A blank field reads as 0, so the first cost makes it 1.
  const long long count = std::atoll(
      trimmed(client.substr(records::kClientCostCountOffset, records::kClientCostCountWidth))
          .c_str());
  put(client, records::kClientCostCountOffset,
      rightNumber(count + 1, records::kClientCostCountWidth));
  writeCostFiles();
}

void CostOffice::setStatementCount(size_t c, int count) {
  put(clientRecords_[c], records::kClientStatementCountOffset,
      rightNumber(count, records::kClientStatementCountWidth));
  writeCostFiles();
}

void CostOffice::writeLedger(double openFees) {
  receivable::Stmt statement;
  statement.date = "053126";
  statement.number = 1;
  statement.fees = openFees;
  std::string ledger =
      leftText(rightNumber(1, 8), kLedgerLength) + receivable::statementBytes(statement);
  writeFile(path("qkledger.dta"), ledger);
  // The padded header is record 1, so the only statement is record 2 and is both first and last
  // for the first client.
  put(clientRecords_[0], records::kClientFirstLedgerOffset, mbf8(2));
  put(clientRecords_[0], records::kClientLastLedgerOffset, mbf8(2));
  // This call comes last because it also writes the client records, carrying the two links above
  // to disk.
  setStatementCount(0, 1);
}

void CostOffice::writeCostFiles() {
  std::string master, costs, descs;
  for (const std::string& rec : clientRecords_) master += rec;
  for (const std::string& rec : costRecords_) costs += rec;
  for (const std::string& rec : costDescRecords_) descs += rec;
  writeFile(path("qkclient.dta"), master);
  writeFile(path("qkexp.dta"), costs);
  writeFile(path("qkedesc1.dta"), descs);
  // The key file is read back and only two counts are replaced, so its other fields survive. Both
  // counts cover the whole file and include costs marked as deleted.
  std::string key = contents("qkclient.key");
  put(key, records::kKeyCostCountOffset,
      rightNumber(static_cast<long long>(costRecords_.size()), records::kKeyCountWidth));
  put(key, records::kKeyCostDescCountOffset,
      rightNumber(static_cast<long long>(costDescRecords_.size()), records::kKeyCountWidth));
  writeFile(path("qkclient.key"), key);
}

console::HarnessResult CostOffice::run(const std::string& keys) const {
  return run(keys, values());
}

console::HarnessResult CostOffice::run(const std::string& keys,
                                       const console::HandoverValues& v) const {
  return console::runInHarness(cost::runCostEntry, v, keys);
}

CostBytes CostOffice::cost(uint64_t n) const {
  return CostBytes{recordOf(contents("qkexp.dta"), kCostLength, n)};
}

uint64_t CostOffice::costRecords() const {
  // Whole-number division leaves an incomplete record at the end of the file out of the count.
  return contents("qkexp.dta").size() / kCostLength;
}

double CostOffice::clientCostCount(size_t c) const {
  // The conversion skips the blanks in front of the number, and an all-blank field gives 0.
  return std::atof(
      client(c).substr(records::kClientCostCountOffset, records::kClientCostCountWidth).c_str());
}

}  // namespace costtest
