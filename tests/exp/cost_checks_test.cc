// The checks of fields 1 to 8: what each refuses, with its message at 2213 padded to 65
// characters, what each fills in, and the finance-charge credit held to the balance due.
#include "tests/support/cost_office.h"

namespace costtest {
namespace {

class Checks : public CostOffice {
 protected:
  // The message row from the message position on.
  static std::string message(const console::HarnessResult& r) { return r.row(22).substr(13, 65); }
  static std::string padded(const std::string& text) {
    return text + std::string(65 - text.size(), ' ');
  }
};

const std::string kBack = "{LEFT}";

TEST_F(Checks, RefusalsAndTheirMessages) {
  setStatementCount(0, 3);
  struct Case {
    const char* name;
    std::string client, keys;  // keys from field 1 of a new transaction
    std::string text;
  } cases[] = {
      {"date of another year", "1001",
       "0101"
       "25" +
           kEnter,
       "WARNING: The DATE entered is not for the current year."},
      {"hold D on a new cost", "1001", kEnter + "D" + kEnter, "** INVALID...ENTER H,S or P **"},
      {"hold S with a normal code", "1001", kEnter + "S" + kEnter + "1" + kEnter,
       "** ONLY TEXT COSTS TRANSACTIONS CAN BE SAVED **"},
      {"fee code", "1001", upToCode("8"), "** FEE TCODE NOT ALLOWED ON A COST ENTRY **"},
      {"progress fee code", "1001", upToCode("6"), "** PROGRESS FEE IS NOT A VALID COST ENTRY **"},
      {"code not in use", "1001", upToCode("9"), "** NOT ON FILE **"},
      {"bill code out of range", "1001", upToCode("1") + kBack + kBack + "5" + kEnter,
       "** INVALID BILL CODE ** "},
      {"non-billable payment", "1001", upToCode("4") + kBack + kBack + "1" + kEnter,
       "** NON-BILLABLE PAYMENT NOT ALLOWED ** "},
      {"non-billable finance charge credit", "1001", upToCode("7") + kBack + kBack + "2" + kEnter,
       "NON-BILLABLE FIN CHG CREDIT NOT ALLOWED"},
      {"non-printable payment", "1001", upToCode("4") + kBack + kBack + "3" + kEnter,
       "** NON-PRINTABLE PAYMENT NOT ALLOWED *"},
      {"billable cost for a non-billable client", "1004",
       upToCode("1") + kBack + kBack + "0" + kEnter,
       "** BILLABLE COSTS NOT ALLOWED FOR A NON-BILLABLE CLIENT **"},
      {"rate code 9", "1001", upToCode("1") + kBack + "9" + kEnter, "** INVALID RATE CODE **"},
      {"rate code 7 for a payment", "1001", upToCode("4") + kBack + "7" + kEnter,
       "** RATE CODES 7 AND 8 NOT ALLOWED FOR PAYMENTS **"},
      {"statement above the count", "1001", upToCode("4") + "4" + kEnter,
       "** THERE ARE ONLY 3 STATEMENTS FOR THIS CLIENT **"},
      {"non-billable credit", "1001", upToCode("1") + kBack + kBack + "1" + kEnter + "-5" + kEnter,
       "** NON-BILLABLE CREDITS NOT ALLOWED **"},
      {"non-printable credit", "1001", upToCode("1") + kBack + kBack + "3" + kEnter + "-5" + kEnter,
       "** NON-PRINTABLE CREDIT NOT ALLOWED **"},
      {"positive finance charge credit", "1001", upToCode("7") + "5" + kEnter,
       "** FINANCE CHARGE CREDITS MUST BE NEGATIVE **"},
      {"negative payment", "1001", upToCode("4") + kEnter + "-10" + kEnter,
       "** NEGATIVE PAYMENTS NOT ALLOWED **"},
      {"cost for an inactive client", "1005", upToCode("1") + "10" + kEnter,
       "** ONLY CREDITS AND PAYMENTS ALLOWED FOR AN INACTIVE CLIENT **"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(addFor(c.client) + c.keys);
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(message(r).substr(0, c.text.size()), c.text);
    if (c.text.starts_with("**")) {
      EXPECT_EQ(message(r), padded(c.text));
    }
  }
}

TEST_F(Checks, BrowsingTheCodePassesOverCodesNotForCosts) {
  // From the finance charge credit (7) F4 passes over the fee code and the unused one to 10;
  // F3 from 7 passes over the progress fee code to the text code.
  std::string back = upToCode("7") + kBack + kBack + kBack;
  console::HarnessResult r = run(addFor("1001") + back + "{F4}");
  EXPECT_EQ(r.row(7).substr(13, 3), " 10");
  EXPECT_EQ(r.row(9).substr(65, 13), "COST PAYMENT ");
  r = run(addFor("1001") + back + "{F3}");
  EXPECT_EQ(r.row(7).substr(13, 3), "  5");
}

TEST_F(Checks, APaymentCodeReachedByBrowsingShowsTheBalanceWhenTaken) {
  // F4 from the expense code 1 to the payment code 4, then Enter: the balance on row 21 and the
  // statement number, as for the code typed.
  writeLedger(40000);
  console::HarnessResult r =
      run(addFor("1001") + upToCode("1") + kBack + kBack + kBack + "{F4}{F4}{F4}" + kEnter);
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(7).substr(13, 3), "  4");
  EXPECT_EQ(r.row(8).substr(0, 11), "STATEMENT #");
  EXPECT_EQ(trimmed(r.row(21)),
            "FEES:     400.00  COSTS:       0.00   FIN CHG:       0.00  BAL DUE:     400.00");
}

TEST_F(Checks, AcceptedEntriesAreSaved) {
  setStatementCount(4, 2);
  struct Case {
    const char* name;
    std::string client, keys;
    char type;
    double amount;
    std::string statement;
  } cases[] = {
      {"payment of an inactive client", "1005", upToCode("4") + kEnter + "10" + kEnter, '1', 1000,
       "0000"},
      {"statement 0 of a payment", "1005", upToCode("10") + "0" + kEnter + "10" + kEnter, '3', 1000,
       "0000"},
      {"credit of an inactive client", "1005", upToCode("1") + "-10" + kEnter, '0', -1000, "0000"},
  };
  uint64_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(addFor(c.client) + c.keys + kTakeLinesSaveAndLeave);
    ASSERT_TRUE(r.ended);
    ASSERT_EQ(costRecords(), ++n);
    EXPECT_EQ(cost(n).type(), c.type);
    EXPECT_EQ(cost(n).amount(), c.amount);
    EXPECT_EQ(cost(n).statement(), c.statement);
  }
  EXPECT_EQ(cost(2).kind(), 'A');  // the payment on costs takes its code's class
  EXPECT_TRUE(check().empty());
}

TEST_F(Checks, WhatTheCodeFillsIn) {
  // A non-billable client gets bill code 2 and no tax; a code of class "A" takes the advance tax
  // code; a payment code sets a rate code back to 0.
  console::HarnessResult r = run(addFor("1004") + upToCode("1"));
  EXPECT_EQ(r.row(7).substr(35, 1), "2");
  EXPECT_EQ(r.row(6).substr(54, 1), "0");
  EXPECT_EQ(r.row(11).substr(65, 12), "NON-BILLABLE");
  r = run(addFor("1001") + upToCode("1"));
  EXPECT_EQ(r.row(6).substr(54, 1), "1");
  EXPECT_EQ(r.row(13).substr(65, 12), "TCODE AMOUNT");
  EXPECT_EQ(r.row(8).substr(51, 10), "     15.00");
  r = run(addFor("1001") + upToCode("3"));
  EXPECT_EQ(r.row(6).substr(54, 1), "0");
  r = run(addFor("1001") + upToCode("1") + kBack + kBack + kBack + "4" + kEnter);
  EXPECT_EQ(r.row(7).substr(54, 1), "0");
  EXPECT_EQ(r.row(13).substr(65, 13), std::string(13, ' '));
  // The sales tax field shows its rate when the cursor backs up over it.
  r = run(addFor("1001") + upToCode("1") + kBack + kBack + kBack + kBack + kEnter);
  EXPECT_EQ(r.row(6).substr(59, 12), " 5.000 %    ");
}

TEST_F(Checks, FinanceChargeCreditIsHeldToTheBalanceDue) {
  writeLedger(40000);
  const std::string credit = addFor("1001") + upToCode("7");
  console::HarnessResult r = run(credit + "-500" + kEnter);
  EXPECT_EQ(message(r), padded("** FINANCE CHARGE CREDITS CANNOT EXCEED BALANCE DUE **"));
  r = run(credit + "-400" + kEnter + kTakeLinesSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(cost(1).amount(), -40000);
  EXPECT_EQ(cost(1).type(), '9');
  // The credit just entered is not billed yet: a second one finds nothing left to credit.
  r = run(credit + "-400" + kEnter);
  EXPECT_EQ(message(r), padded("** FINANCE CHARGE CREDITS CANNOT EXCEED BALANCE DUE **"));
  r = run(credit + "-0.01" + kEnter);
  EXPECT_EQ(message(r), padded("** FINANCE CHARGE CREDITS CANNOT EXCEED BALANCE DUE **"));
  // Changed, the stored credit does not count against itself.
  r = run("1001" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter + "-300" + kEnter);
  EXPECT_EQ(message(r), std::string(65, ' '));
  EXPECT_EQ(r.row(8).substr(51, 10), "   -300.00");
}

}  // namespace
}  // namespace costtest
