/*
 * Builds a small general ledger in gl/ and decodes it again for the tests. SetUp fills accounts_,
 * which writeLedgerFiles turns into the master file and its sorted key, and then links cost codes
 * to those accounts. The readers fetch the files anew on each call, so they see what was last
 * written. Master record numbers count from 1 in the order of accounts_, which both the writer and
 * recordOf rely on.
 */
#include "tests/support/ledger_office.h"

#include <filesystem>
#include <fstream>

#include "tests/support/office_bytes.h"
#include "tools/qkcheck/check_general_ledger.h"

namespace gltest {
namespace {

using officebytes::leftText;
using officebytes::mbf4;
using officebytes::mbf8;
using officebytes::put;
using officebytes::readMbf8;
using officebytes::rightNumber;

constexpr size_t kAccountLength = 430, kLineLength = 85, kTcodeLength = 131;

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

double LineBytes::account() const {
  return readMbf8(raw, 0);
}
double LineBytes::amount() const {
  return readMbf8(raw, 73);
}

void LedgerOffice::SetUp() {
  CostOffice::SetUp();
  // A fatal assertion in the base SetUp only leaves that function, so without this check the steps
  // below would run on a half-built office.
  if (HasFatalFailure()) return;
  std::filesystem::create_directory(path("gl"));
  accounts_ = {
      {kCash, "CASH IN BANK", 'B', 'D'},
      {kReceivable, "COSTS RECEIVABLE", 'B', 'D'},
      {kAdvances, "CLIENT ADVANCES", 'B', 'C'},
      {kReimbursed, "COSTS REIMBURSED", 'I', 'C'},
      {kOfficeCosts, "OFFICE COSTS", 'E', 'D'},
      {kHeading, "CURRENT ASSETS", ' ', 'D', true},
      {kClosed, "CLOSED ACCOUNT", 'B', 'D', false, -1},
  };
  writeLedgerFiles();
  setCodeAccounts(costtest::kPhotocopies, kReceivable, kReimbursed);
  setCodeAccounts(costtest::kMileage, kOfficeCosts, kCash);
  setCodeAccounts(costtest::kPayment, kCash, kReceivable);
  setCodeAccounts(costtest::kCostPayment, kCash, kClosed);
}

void LedgerOffice::TearDown() {
  // The check reads the files in gl/, so it comes before the base TearDown; after a fatal failure
  // the ledger may be half posted and is left unchecked.
  if (checkLedgerAtEnd_ && !HasFatalFailure()) {
    std::vector<std::string> findings;
    qkcheck::checkGeneralLedger(path("gl"), true, findings);
    EXPECT_EQ(findings, std::vector<std::string>{}) << "the ledger after the test";
  }
  CostOffice::TearDown();
}

void LedgerOffice::writeLedgerFiles() {
  std::string master;
  std::vector<std::pair<double, double>> entries;
  for (size_t i = 0; i < accounts_.size(); ++i) {
    const AccountSetup& a = accounts_[i];
    std::string rec =
        mbf8(a.number) + rightNumber(a.code, 2) + leftText(a.title, 30) + a.cls + a.side + "KEEP";
    for (int b = 0; b < 36; ++b) rec += mbf8(0);
    rec += std::string(96, 'x');
    master += rec;
    const double record = static_cast<double>(i + 1);
    // A heading is marked by a negative record number: kHeading, sixth in accounts_, gets -6.
    entries.emplace_back(a.number, a.heading ? -record : record);
  }
  // The key is in account order while the master keeps chart order: the first entry is 900 with
  // record -6, the next 1000 with record 1.
  std::sort(entries.begin(), entries.end());
  std::string key = leftText(rightNumber(static_cast<long long>(entries.size()), 8), 256);
  std::string keyRecord;
  for (const auto& [number, record] : entries) keyRecord += mbf8(number) + mbf8(record);
  // One block of 256 bytes holds 16 entries of 16 bytes; a seventeenth account would be cut off.
  key += leftText(keyRecord, 256);
  writeFile(path("gl/zjmstr1.dta"), master);
  writeFile(path("gl/zjmstr.key"), key);
  std::string names;
  for (int n = 1; n <= 30; ++n) {
    names += leftText(n == 1 ? "CASH RECEIPTS" : n == 2 ? "BILLING" : "*", 30);
  }
  writeFile(path("gl/zjjrmstr.dta"), names);
  writeFile(path("gl/zjtrans.key"), rightNumber(0, 8) + std::string(120, 'k'));
  writeFile(path("gl/zjtrans.dta"), "");
  writeFile(path("gl/zjver01.dta"), rightNumber(0, 8) + "v");
  // lastClosed_ must keep 4 characters and firstMonth_ 2, or the bytes after them shift.
  writeFile(path("gl/zjlog.dta"), "ctrl----" + lastClosed_ + "--------" + firstMonth_ + "--");
}

void LedgerOffice::setCodeAccounts(int code, double debit, double credit) {
  std::string codes = contents("qktcode.dta");
  // Codes count from 1: the debit of code 2 starts at 131 + 105 = 236, its credit 8 bytes later.
  put(codes, kTcodeLength * static_cast<size_t>(code - 1) + 105, mbf8(debit) + mbf8(credit));
  writeFile(path("qktcode.dta"), codes);
}

console::HandoverValues LedgerOffice::ledgerValues(bool autoJournal) const {
  console::HandoverValues v = values();
  v.setText(29, "Y");
  v.setText(30, path("gl") + "/");
  v.setText(32, autoJournal ? "Y" : "N");
  v.setText(33, "Y");
  v.setText(34, "02");
  return v;
}

uint64_t LedgerOffice::lineCount() const {
  return std::strtoull(gl("zjtrans.key").substr(0, 8).c_str(), nullptr, 10);
}

LineBytes LedgerOffice::line(uint64_t n) const {
  return LineBytes{officebytes::recordOf(gl("zjtrans.dta"), kLineLength, n)};
}

double LedgerOffice::balance(uint64_t r, int year, int period) const {
  const std::string rec = officebytes::recordOf(gl("zjmstr1.dta"), kAccountLength, r);
  // Year and period count from 0, twelve periods to a year: year 1, period 2 is at 46 + 96 + 16 =
  // 158.
  return readMbf8(rec, 46 + 96 * static_cast<size_t>(year) + 8 * static_cast<size_t>(period));
}

uint64_t LedgerOffice::recordOf(double account) const {
  for (size_t i = 0; i < accounts_.size(); ++i) {
    if (accounts_[i].number == account) return i + 1;
  }
  return 0;
}

std::vector<std::pair<uint64_t, char>> LedgerOffice::verificationEntries() const {
  const std::string v = gl("zjver01.dta");
  std::vector<std::pair<uint64_t, char>> out;
  const uint64_t count = std::strtoull(v.substr(0, 8).c_str(), nullptr, 10);
  // The count fills the first 9-byte slot, so entry k starts at 9k; two entries need 27 bytes, and
  // a shorter file ends the list early.
  for (uint64_t k = 1; k <= count && 9 * (k + 1) <= v.size(); ++k) {
    const std::string e = v.substr(9 * k, 9);
    out.emplace_back(static_cast<uint64_t>(readMbf8(e, 0)), e[8]);
  }
  return out;
}

std::string LedgerOffice::expectedLine(double account, const std::string& journal,
                                       const std::string& description, char side, double cents) {
  // The pieces make 85 bytes, the length of a journal line, only when journal has exactly 2
  // characters.
  return mbf8(account) + journal + "061526" + "        1001" + mbf4(0) + leftText(description, 40) +
         side + mbf8(cents) + rightNumber(1, 2) + "B" + "N";
}

std::string photocopies() {
  return costtest::addFor("1001") + costtest::upToCode(std::to_string(costtest::kPhotocopies)) +
         kEnter + "FOR BRIEF" + kEnter + kEnter + "Y" + kEnter;
}

std::string payment(const std::string& amount) {
  return costtest::addFor("1001") + costtest::upToCode(std::to_string(costtest::kPayment)) +
         kEnter + amount + kEnter + kEnter + kEnter + "Y" + kEnter;
}

}  // namespace gltest
