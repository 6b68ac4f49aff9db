// The data directory of a small law office for the fee tests, written byte by byte from the
// record layouts: timekeepers, categories, transaction codes with continuation lines and short
// codes, client rates, clients with their keys and chains, and stored fees with descriptions.
// Helpers run QXFEE in the harness on it and read the records back.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

#include "core/console/handover_values.h"
#include "core/console/program_harness.h"
#include "core/records/fee_transaction.h"
#include "tests/support/office_bytes.h"
#include "tests/support/temp_dir.h"

namespace feetest {

using officebytes::leftText;
using officebytes::mbf4;
using officebytes::mbf8;
using officebytes::put;
using officebytes::readMbf4;
using officebytes::readMbf8;
using officebytes::recordOf;
using officebytes::rightNumber;

struct ClientSetup {
  double number = 0;
  std::string name, search, name2;
  std::string timekeeper = "001";  // "000" marks a deleted client
  std::string category = "  1";
  char rateCode = '0';
  double clientRate = 0;
  char rateKind = ' ';
  std::array<double, 9> rates{};
  char frequency = 'M';
  char taxCode = '0';
  char billable = ' ';  // "N" = non-billable client
  bool inKeys = true;   // false: added after the last key rebuild, reachable by the chains only
};

struct TcodeSetup {
  char type = '0';
  std::string text;
  int column = 0;
  double rate = 0;    // tenths of a cent
  double amount = 0;  // cents
  char flag = ' ';
  char billCode = '0';
  std::vector<std::pair<std::string, int>> lines;  // continuation lines and their columns
  char cls = 'F';                                  // "F" fee, "E" expense, "A" advance
};

struct StoredFee {
  std::string timekeeper = "001";
  std::string date = "010526";
  char billCode = '0', rateCode = '0';
  std::string tcode = "  1";
  char type = '0';
  double hours = 0, amount = 0, rate = 0;
  char hold = 'P';
  char taxCode = '0';
  std::string category = "  1";
  char deleted = ' ';
  char source = 'R';
  std::vector<std::string> lines;
};

// A stored fee of 1.00 hours at rate and amount 12500 with the lines ONE, TWO and THREE.
StoredFee threeLineFee();
// A stored fee of code 2 on a statement (hold "U"): 1.00 hours at rate and amount 5000.
StoredFee statementFee();

// A decoded fee record.
struct FeeBytes {
  std::string raw;
  double clientNumber() const;
  std::string timekeeper() const {
    return raw.substr(records::kFeeTimekeeperOffset, records::kFeeTimekeeperWidth);
  }
  std::string date() const {
    return raw.substr(records::kFeeTransDateOffset, records::kFeeTransDateWidth);
  }
  char billCode() const { return raw[records::kFeeBillCodeOffset]; }
  char rateCode() const { return raw[records::kFeeRateCodeOffset]; }
  std::string tcode() const {
    return raw.substr(records::kFeeTcodeOffset, records::kFeeTcodeWidth);
  }
  char type() const { return raw[records::kFeeTransTypeOffset]; }
  double hours() const;
  double amount() const;
  char hold() const { return raw[records::kFeeHoldStatusOffset]; }
  char taxCode() const { return raw[records::kFeeSalesTaxCodeOffset]; }
  double rate() const;
  std::string category() const {
    return raw.substr(records::kFeeCategoryOffset, records::kFeeCategoryWidth);
  }
  uint64_t nextTrans() const;
  uint64_t firstDesc() const;
  uint64_t clientRecNo() const;
  char deleted() const { return raw[records::kFeeDeletedFlagOffset]; }
  char source() const { return raw[records::kFeeSourceOffset]; }
};

class FeeOffice : public testsupport::TempDirTest {
 protected:
  void SetUp() override;

  // Writes every file from the setups below (call after changing them).
  void writeOffice();
  // Appends a fee of client index c (from 0) as another program of the suite would.
  void addStoredFee(size_t c, const StoredFee& fee);

  console::HandoverValues values() const;
  console::HarnessResult run(const std::string& keys) const;
  console::HarnessResult run(const std::string& keys, const console::HandoverValues& v) const;

  FeeBytes fee(uint64_t n) const;
  uint64_t feeRecords() const;
  // The description texts of a chain from record first of a description file (trailing blanks
  // cut).
  std::vector<std::string> descChain(uint64_t first,
                                     const std::string& file = "qkfdesc1.dta") const;
  std::string client(size_t c) const;  // client record c (from 0) as stored
  uint64_t clientLink(size_t c, size_t offset) const;
  double clientFeeCount(size_t c) const;
  // Counts in record 1 of the client key: records of qkfee.dta and qkfdesc1.dta.
  uint64_t keyCount(size_t offset) const;
  std::string verification() const { return contents("qkfver01.dta"); }
  // Findings of the integrity check.
  std::vector<std::string> check() const;

  std::vector<std::string> timekeepers_;  // names; rates and levels below
  std::vector<std::array<int, 6>> levelRates_;
  std::vector<char> levels_;
  std::vector<std::string> categories_;
  std::vector<TcodeSetup> tcodes_;
  std::vector<ClientSetup> clients_;
  std::string today_ = "061526";
  std::vector<std::string> clientRecords_;
  std::vector<std::string> feeRecords_;
  std::vector<std::string> descRecords_;
};

// Trailing blanks cut.
std::string trimmed(std::string_view text);

}  // namespace feetest
