// The cost office with the general-ledger product's files beside it in gl/, written byte by
// byte from the layouts: a small chart of accounts with its key (a heading and an account no
// longer on file among them), journal names, the journal count, an empty journal, the
// verification file and the control record. The bytes the suite does not read are filled with
// marks, so that a test sees whether they are kept. The cost codes name ledger accounts.
#pragma once

#include <string>
#include <vector>

#include "tests/support/cost_office.h"

namespace gltest {

using costtest::kEnter;

// The chart's accounts.
inline constexpr double kCash = 1000;         // balance, normal side D
inline constexpr double kReceivable = 1200;   // balance, D
inline constexpr double kAdvances = 2100;     // balance, C
inline constexpr double kReimbursed = 4100;   // income, C
inline constexpr double kOfficeCosts = 5000;  // expense, D
inline constexpr double kHeading = 900;       // a heading entry
inline constexpr double kClosed = 3000;       // its code is negative: not on file

struct AccountSetup {
  double number;
  std::string title;
  char cls;
  char side;
  bool heading = false;
  int code = 1;
};

// A decoded journal line.
struct LineBytes {
  std::string raw;
  double account() const;
  std::string journal() const { return raw.substr(8, 2); }
  std::string date() const { return raw.substr(10, 6); }
  std::string reference() const { return raw.substr(16, 12); }
  std::string description() const { return raw.substr(32, 40); }
  char side() const { return raw[72]; }
  double amount() const;
  std::string accountCode() const { return raw.substr(81, 2); }
  char source() const { return raw[83]; }
  char added() const { return raw[84]; }
};

class LedgerOffice : public costtest::CostOffice {
 protected:
  void SetUp() override;
  // Every test ends with the ledger checking clean, its balances posted again from its lines,
  // unless it leaves damage or foreign lines there on purpose (checkLedgerAtEnd_ false).
  void TearDown() override;

  // Writes the ledger files from accounts_, lastClosed_ and firstMonth_.
  void writeLedgerFiles();
  // Sets the ledger accounts (debit, credit) of cost code n (from 1).
  void setCodeAccounts(int code, double debit, double credit);
  // glInterface "Y" on the ledger in gl/, automatic journal as given, balance required.
  console::HandoverValues ledgerValues(bool autoJournal) const;

  std::string gl(const std::string& name) const { return contents("gl/" + name); }
  uint64_t lineCount() const;
  LineBytes line(uint64_t n) const;
  // Balance (year, period) of account master record r (from 1), in cents.
  double balance(uint64_t r, int year, int period) const;
  // The record of an account in the master file.
  uint64_t recordOf(double account) const;
  // Entries of zjver01.dta: the line's record number and the change mark.
  std::vector<std::pair<uint64_t, char>> verificationEntries() const;

  // The bytes of a line as the journal writes it for a cost of client 1001 dated 061526.
  static std::string expectedLine(double account, const std::string& journal,
                                  const std::string& description, char side, double cents);

  bool checkLedgerAtEnd_ = true;
  std::vector<AccountSetup> accounts_;
  std::string lastClosed_ = "0526";
  std::string firstMonth_ = " 1";
};

// Keys: a photocopies cost (15.00) of client 1001 with "FOR BRIEF" after the code's text, and
// a payment of the given amount; each ends with "Y" and Enter to "OK? (Y/N):".
std::string photocopies();
std::string payment(const std::string& amount);
inline const std::string kLeave = "{ESC}{ENTER}";

}  // namespace gltest
