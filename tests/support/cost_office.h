// The small law office of the fee tests with what the cost entry works on, written byte by byte
// from the record layouts: cost codes of every kind, stored costs and payments with their
// description lines, statement counts and a ledger. Helpers run QXEXP in the harness on it and
// read the cost records back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/records/cost_transaction.h"
#include "tests/support/fee_office.h"

namespace costtest {

using feetest::trimmed;

// The codes of the cost office, by number.
inline constexpr int kPhotocopies = 1;  // expense, amount 15.00: rate code 8
inline constexpr int kMileage = 2;      // expense, rate 12.345 per unit: rate code 7
inline constexpr int kFiling = 3;       // advance, rate and amount: rate code 7
inline constexpr int kPayment = 4;      // regular payment
inline constexpr int kNote = 5;         // text only
inline constexpr int kProgress = 6;     // progress fee
inline constexpr int kFinChgCredit = 7;
inline constexpr int kConference = 8;  // a fee code
inline constexpr int kUnused = 9;
inline constexpr int kCostPayment = 10;  // payment on costs

struct StoredCost {
  std::string date = "010526";
  char billCode = '0', rateCode = '0';
  std::string tcode = "  1";
  char type = '0';
  double amount = 0;
  char hold = 'P';
  char taxCode = '0';
  std::string statement = "0000";
  char kind = 'E';
  char source = 'R';
  double entered = 0;
  std::vector<std::string> lines;
};

// A decoded cost record.
struct CostBytes {
  std::string raw;
  double clientNumber() const;
  std::string date() const {
    return raw.substr(records::kCostTransDateOffset, records::kCostTransDateWidth);
  }
  char billCode() const { return raw[records::kCostBillCodeOffset]; }
  char rateCode() const { return raw[records::kCostRateCodeOffset]; }
  std::string tcode() const {
    return raw.substr(records::kCostTcodeOffset, records::kCostTcodeWidth);
  }
  char type() const { return raw[records::kCostTransTypeOffset]; }
  double amount() const;
  char hold() const { return raw[records::kCostHoldStatusOffset]; }
  char taxCode() const { return raw[records::kCostSalesTaxCodeOffset]; }
  uint64_t nextTrans() const;
  uint64_t firstDesc() const;
  uint64_t clientRecNo() const;
  char deleted() const { return raw[records::kCostDeletedFlagOffset]; }
  std::string statement() const {
    return raw.substr(records::kCostStatementNumberOffset, records::kCostStatementNumberWidth);
  }
  char kind() const { return raw[records::kCostKindOffset]; }
  char source() const { return raw[records::kCostSourceOffset]; }
  double entered() const;
};

class CostOffice : public feetest::FeeOffice {
 protected:
  void SetUp() override;

  // Appends a cost of client index c (from 0) as another program of the suite would, and
  // writes the cost files.
  void addStoredCost(size_t c, const StoredCost& cost);
  // The client's statement count, and a ledger of one open statement of client 1001 (index 0)
  // whose fees make the balance due.
  void setStatementCount(size_t c, int count);
  void writeLedger(double openFees);
  // Writes the cost files, the clients and the cost counts of the client key.
  void writeCostFiles();

  console::HarnessResult run(const std::string& keys) const;
  console::HarnessResult run(const std::string& keys, const console::HandoverValues& v) const;

  CostBytes cost(uint64_t n) const;
  uint64_t costRecords() const;
  std::vector<std::string> costLines(uint64_t first) const {
    return descChain(first, "qkedesc1.dta");
  }
  double clientCostCount(size_t c) const;
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
  std::string costVerification() const { return contents("qkever01.dta"); }

  std::vector<std::string> costRecords_;
  std::vector<std::string> costDescRecords_;
};

// Key scripts of the cost screen.
inline const std::string kEnter = "{ENTER}";
// Client by number, then reference 00000 (a new transaction).
inline std::string addFor(const std::string& client) {
  return client + kEnter + kEnter;
}
// Date and hold status taken as they stand, then the code typed.
inline std::string upToCode(const std::string& code) {
  return kEnter + kEnter + code + kEnter;
}
// The one line a code placed taken with Enter, the blank line after it ending the description,
// "Y" to "OK? (Y/N):", then the end of the run.
inline const std::string kTakeLinesSaveAndLeave = "{ENTER}{ENTER}Y{ENTER}{ESC}{ENTER}";

}  // namespace costtest
