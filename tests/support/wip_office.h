// The data directory of a small law office for the work-in-process report tests, written byte by
// byte from the record layouts (never through the record layer): timekeepers, categories,
// transaction codes with continuation lines, clients with their keys and chains, fees and costs
// with descriptions, and ledger statements and payments. Helpers run QXWIPD in the harness with
// the answers of its selection screen and read back the report file line by line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/handover_values.h"
#include "core/console/program_harness.h"
#include "tests/support/temp_dir.h"

namespace wiptest {

struct Fee {
  std::string timekeeper = "001";
  std::string date;  // MMDDYY
  char billCode = '0', rateCode = '0';
  std::string tcode = "  1";
  char type = '0';
  double hours = 0, amount = 0, rate = 0;
  char hold = 'P', taxCode = '0';
  std::string category = "  1";
  char deleted = ' ', source = 'B';
  std::vector<std::string> lines;
};

struct Cost {
  std::string date;
  char kind = 'E';  // E expense, A advance
  char billCode = '0', rateCode = '0';
  std::string tcode = " 11";
  char type = '0';  // 1, 2, 3 payments
  double amount = 0, base = 0;
  char hold = 'P', taxCode = '0';
  char deleted = ' ', source = 'B';
  std::string statement = "    ";
  std::vector<std::string> lines;
};

struct Client {
  double number = 0;
  std::string name, search, name2, contact, phone, line3, line4;
  std::string primary = "001", secondary = "002", originating = "001";
  std::string category = "  1";
  char frequency = 'M';
  char feeFormat = 'N', costFormat = 'N', advanceFormat = 'N';
  char rateCode = '0';
  double rate = 0;
  double budgetHours = 0, budgetAmount = 0;
  std::string opened = "010520";
  bool keyed = true;  // false: added after the last key rebuild, reached through the chains only
  std::vector<Fee> fees;
  std::vector<Cost> costs;
  std::vector<std::string> ledger;  // 234-byte ledger records in chain order
};

struct TcodeSetup {
  int number = 0;
  char type = '0';
  std::string text;
  std::vector<std::string> lines;
};

// The answers of the selection screen, typed as a user would; empty texts keep the default.
struct Answers {
  // The destination dialog; empty: a file REPORT01.TXT in the data directory with the form-feed,
  // display and heading answers below.
  std::string destinationKeys;
  bool wideAsked = true;  // the destination is the printer or a file with form feeds
  char formFeeds = 'Y';
  char headings = 'Y';
  char wide = 'N';
  std::string beginDate, endDate;  // MMDDYY; empty = not used
  char feesCosts = 'B';
  char feeOrder = '1';
  char costKind = 'B';
  char kind = 'P';
  std::string firstTimekeeper, lastTimekeeper;
  char grouped = 'Y';
  char clientOrder = 'N';
  std::string firstName, lastName;
  std::string firstClient, lastClient;
  char newPage = 'Y';
  char subtotal = 'N';
  char prevBalance = 'N';
  char deletedOnly = 'N';
  char billingCodes = 'N';
  char history = 'N';
};
// The keys of the selection screen up to and with "OK", then of the report's end: the key after
// the report and "N" to another report.
std::string selectionKeys(const Answers& answers);
std::string keysFor(const Answers& answers);

// The ledger records of the receivable tests' layout, for client.ledger.
std::string statement(const std::string& date, int number, double feesOpen, double feesBilled,
                      char flag = ' ');
// A work-in-process ("W") record of category code ("F ", "E ", ... "AT").
std::string writeOff(const std::string& date, const std::string& code, double amount);
std::string payment(const std::string& date, char type, double amount, double unapplied);

class WipOffice : public testsupport::TempDirTest {
 protected:
  void SetUp() override;

  // Writes every file from the setups below.
  void writeOffice();
  console::HandoverValues values() const;
  console::HarnessResult run(const std::string& keys) const;
  // The same on a console the test prepared (keys fed, a key-wait observer).
  console::HarnessResult run(console::VirtualConsole screen) const;
  // Runs a report with these answers and returns the lines of the report file (the line ends
  // taken off, trailing blanks cut).
  std::vector<std::string> report(const Answers& answers);

  std::vector<std::pair<std::string, std::string>> timekeepers_;  // name, initials
  std::vector<std::string> categories_;
  std::vector<TcodeSetup> tcodes_;
  std::vector<Client> clients_;  // in master record order
  std::string today_ = "123126";
  std::string firm_ = "SMITH & JONES";
  std::string agingLimits_;  // hand-over entry 38; empty = the default 0,30,60,90,120,150
  std::string printer_;      // hand-over entry 45; empty = the default
  std::string wvInterface_;  // hand-over entry 35; empty = the default "N"
  console::HarnessResult last_;
};

// Lines of an expected report, composed by column: at(c, text) writes text from column c (1 on),
// blanks between; right(c, text) ends text at column c.
class Line {
 public:
  Line& at(int column, const std::string& text);
  Line& right(int column, const std::string& text);
  operator std::string() const;

 private:
  std::string text_;
};

// Trailing blanks cut.
std::string trimmed(const std::string& text);

}  // namespace wiptest
