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

namespace cl = records::client_layout;
namespace co = records::cost_layout;
namespace kl = records::key_layout;

constexpr size_t kCostLength = co::kRecordLength, kLedgerLength = 234;

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

double CostBytes::clientNumber() const {
  return readMbf8(raw, co::kClientNumber);
}
double CostBytes::amount() const {
  return readMbf8(raw, co::kAmount);
}
uint64_t CostBytes::nextTrans() const {
  return static_cast<uint64_t>(readMbf8(raw, co::kNextTrans));
}
uint64_t CostBytes::firstDesc() const {
  return static_cast<uint64_t>(readMbf8(raw, co::kFirstDesc));
}
uint64_t CostBytes::clientRecNo() const {
  return static_cast<uint64_t>(readMbf4(raw, co::kClientRecNo));
}
double CostBytes::entered() const {
  return readMbf8(raw, co::kEnteredAmount);
}

void CostOffice::SetUp() {
  FeeOffice::SetUp();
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
  writeOffice();
  for (std::string& client : clientRecords_) {
    put(client, cl::kBillingCodeET, "1");
    put(client, cl::kBillingCodeAT, "0");
  }
  writeCostFiles();
}

void CostOffice::addStoredCost(size_t c, const StoredCost& s) {
  std::string& client = clientRecords_[c];
  uint64_t first = 0;
  for (size_t k = s.lines.size(); k > 0; --k) {
    costDescRecords_.push_back(officebytes::descLine(s.lines[k - 1], static_cast<double>(first)));
    first = costDescRecords_.size();
  }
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
  const uint64_t last = static_cast<uint64_t>(readMbf8(client, cl::kLastCost));
  if (last != 0) put(costRecords_[last - 1], co::kNextTrans, mbf8(r));
  if (readMbf8(client, cl::kFirstCost) == 0) put(client, cl::kFirstCost, mbf8(r));
  put(client, cl::kLastCost, mbf8(r));
  const long long count =
      std::atoll(trimmed(client.substr(cl::kCostCount, cl::kCostCountWidth)).c_str());
  put(client, cl::kCostCount, rightNumber(count + 1, cl::kCostCountWidth));
  writeCostFiles();
}

void CostOffice::setStatementCount(size_t c, int count) {
  put(clientRecords_[c], cl::kStatementCount, rightNumber(count, cl::kStatementCountWidth));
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
  put(clientRecords_[0], cl::kFirstLedger, mbf8(2));
  put(clientRecords_[0], cl::kLastLedger, mbf8(2));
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
  std::string key = contents("qkclient.key");
  put(key, kl::kCostCount,
      rightNumber(static_cast<long long>(costRecords_.size()), kl::kCountWidth));
  put(key, kl::kCostDescCount,
      rightNumber(static_cast<long long>(costDescRecords_.size()), kl::kCountWidth));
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
  return contents("qkexp.dta").size() / kCostLength;
}

double CostOffice::clientCostCount(size_t c) const {
  return std::atof(client(c).substr(cl::kCostCount, cl::kCostCountWidth).c_str());
}

}  // namespace costtest
