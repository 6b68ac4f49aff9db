#include "tests/support/cost_office.h"

#include <fstream>

#include "apps/exp/cost_entry.h"
#include "tests/support/ledger_fixture.h"
#include "tests/support/office_bytes.h"

namespace costtest {
namespace {

using officebytes::leftText;
using officebytes::mbf4;
using officebytes::mbf8;
using officebytes::put;
using officebytes::readMbf4;
using officebytes::readMbf8;
using officebytes::recordOf;
using officebytes::rightNumber;

constexpr size_t kCostLength = 65, kLedgerLength = 234;
constexpr size_t kFirstCost = 632, kLastCost = 640, kCostCount = 653;
constexpr size_t kExpenseTaxCode = 532, kAdvanceTaxCode = 534;
constexpr size_t kFirstLedger = 674, kLastLedger = 682, kStatementCount = 690;

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

double CostBytes::clientNumber() const {
  return readMbf8(raw, 0);
}
double CostBytes::amount() const {
  return readMbf8(raw, 20);
}
uint64_t CostBytes::nextTrans() const {
  return static_cast<uint64_t>(readMbf8(raw, 30));
}
uint64_t CostBytes::firstDesc() const {
  return static_cast<uint64_t>(readMbf8(raw, 38));
}
uint64_t CostBytes::clientRecNo() const {
  return static_cast<uint64_t>(readMbf4(raw, 46));
}
double CostBytes::entered() const {
  return readMbf8(raw, 57);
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
    put(client, kExpenseTaxCode, "1");
    put(client, kAdvanceTaxCode, "0");
  }
  writeCostFiles();
}

void CostOffice::addStoredCost(size_t c, const StoredCost& s) {
  std::string& client = clientRecords_[c];
  uint64_t first = 0;
  for (size_t k = s.lines.size(); k > 0; --k) {
    costDescRecords_.push_back(leftText(s.lines[k - 1], 50) + mbf8(static_cast<double>(first)));
    first = costDescRecords_.size();
  }
  std::string rec = mbf8(clients_[c].number) + s.date + s.billCode + s.rateCode + s.tcode + s.type +
                    mbf8(s.amount) + s.hold + s.taxCode + mbf8(0) +
                    mbf8(static_cast<double>(first)) + mbf4(static_cast<double>(c + 1)) +
                    (s.hold == 'D' ? 'Y' : ' ') + s.statement + s.kind + s.source + mbf8(s.entered);
  costRecords_.push_back(rec);
  const uint64_t r = costRecords_.size();
  const uint64_t last = static_cast<uint64_t>(readMbf8(client, kLastCost));
  if (last != 0) put(costRecords_[last - 1], 30, mbf8(static_cast<double>(r)));
  if (readMbf8(client, kFirstCost) == 0) put(client, kFirstCost, mbf8(static_cast<double>(r)));
  put(client, kLastCost, mbf8(static_cast<double>(r)));
  const long long count = std::atoll(trimmed(client.substr(kCostCount, 5)).c_str());
  put(client, kCostCount, rightNumber(count + 1, 5));
  writeCostFiles();
}

void CostOffice::setStatementCount(size_t c, int count) {
  put(clientRecords_[c], kStatementCount, rightNumber(count, 4));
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
  put(clientRecords_[0], kFirstLedger, mbf8(2) + mbf8(2));
  put(clientRecords_[0], kLastLedger, mbf8(2));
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
  put(key, 32, rightNumber(static_cast<long long>(costRecords_.size()), 8));
  put(key, 40, rightNumber(static_cast<long long>(costDescRecords_.size()), 8));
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
  return std::atof(client(c).substr(kCostCount, 5).c_str());
}

}  // namespace costtest
