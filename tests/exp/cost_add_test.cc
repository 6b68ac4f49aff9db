// Adding costs and payments: the record, chain, counts and verification entry of a new cost,
// the screen of each kind of code, the statement number of payments, the units of a rate-code-7
// entry and the station's work files.
#include "tests/support/cost_office.h"
#include "tests/support/office_bytes.h"

namespace costtest {
namespace {

using officebytes::mbf8;

class AddCost : public CostOffice {};

TEST_F(AddCost, FirstCostOfClientIsLinkedCountedAndVerified) {
  console::HarnessResult r = run(addFor("1001") + upToCode("1") + kEnter + "FOR BRIEF" + kEnter +
                                 kEnter + "Y" + kEnter + "{ESC}" + kEnter);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.program, "qxverwrt");
  ASSERT_EQ(costRecords(), 1u);
  CostBytes c = cost(1);
  EXPECT_EQ(c.clientNumber(), 1001);
  EXPECT_EQ(c.date(), "061526");
  EXPECT_EQ(c.billCode(), '0');
  EXPECT_EQ(c.rateCode(), '8');  // the code has an amount
  EXPECT_EQ(c.tcode(), "  1");
  EXPECT_EQ(c.type(), '0');
  EXPECT_EQ(c.amount(), 1500);
  EXPECT_EQ(c.hold(), 'P');
  EXPECT_EQ(c.taxCode(), '1');  // the client's tax code for expenses
  EXPECT_EQ(c.nextTrans(), 0u);
  EXPECT_EQ(c.clientRecNo(), 1u);
  EXPECT_EQ(c.deleted(), ' ');
  EXPECT_EQ(c.statement(), "0000");
  EXPECT_EQ(c.kind(), 'E');
  EXPECT_EQ(c.source(), 'B');
  EXPECT_EQ(c.entered(), 1500);
  EXPECT_EQ(costLines(c.firstDesc()), std::vector<std::string>{"PHOTOCOPIES FOR BRIEF"});
  EXPECT_EQ(clientLink(0, 632), 1u);
  EXPECT_EQ(clientLink(0, 640), 1u);
  EXPECT_EQ(clientCostCount(0), 1);
  EXPECT_EQ(clientLink(0, 616), 0u);  // the fee chain is not touched
  EXPECT_EQ(keyCount(32), 1u);
  EXPECT_EQ(keyCount(40), 1u);
  EXPECT_EQ(keyCount(16), 0u);
  EXPECT_EQ(costVerification(), "      1       A    1" + mbf8(1));
  EXPECT_FALSE(exists("qkescn01.dta"));
  EXPECT_FALSE(exists("qkledg01.dta"));
  EXPECT_TRUE(check().empty());
}

TEST_F(AddCost, WorkFilesStandWhileTheProgramRuns) {
  console::HarnessResult r = run(addFor("1001"));
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_TRUE(exists("qkescn01.dta"));
  EXPECT_TRUE(exists("qkledg01.dta"));
  EXPECT_NE(r.row(1).find("< ADD/CHANGE/DELETE COST/PAYMENT TRANSACTION >"), std::string::npos);
}

TEST_F(AddCost, ClientNotOnFileIsOfferedOnRowTwentyTwo) {
  console::HarnessResult r = run("1999" + kEnter);
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(22).substr(0, 22), "ADD NEW CLIENT? (Y/N):");
  EXPECT_EQ(r.row(22).substr(23, 1), "N");  // the answer at 2223
  r = run("1999" + kEnter + "N" + kEnter);
  EXPECT_EQ(trimmed(r.row(22)), "");
}

TEST_F(AddCost, EachKindOfCodeShowsItsTexts) {
  writeLedger(40000);
  struct Case {
    const char* name;
    int code;
    std::string typeName, kind, statementLabel, balanceRow;
  } cases[] = {
      {"expense", kPhotocopies, "NORMAL       ", "EXPENSE", "           ", ""},
      {"advance", kFiling, "NORMAL       ", "ADVANCE", "           ", ""},
      {"payment", kPayment, "REGULAR PYMT ", "", "STATEMENT #",
       "FEES:     400.00  COSTS:       0.00   FIN CHG:       0.00  BAL DUE:     400.00"},
      {"cost payment", kCostPayment, "COST PAYMENT ", "ADVANCE", "STATEMENT #",
       "FEES:     400.00  COSTS:       0.00   FIN CHG:       0.00  BAL DUE:     400.00"},
      {"text", kNote, "DESC ONLY (X)", "", "           ", ""},
      {"finance charge credit", kFinChgCredit, "FINCHG CREDIT", "", "           ",
       "FEES:     400.00  COSTS:       0.00   FIN CHG:       0.00  BAL DUE:     400.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(addFor("1001") + upToCode(std::to_string(c.code)));
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(9).substr(65, 13), c.typeName);
    EXPECT_EQ(trimmed(r.row(10).substr(65, 13)), c.kind);
    EXPECT_EQ(r.row(8).substr(0, 11), c.statementLabel);
    EXPECT_EQ(trimmed(r.row(21)), c.balanceRow);
  }
}

TEST_F(AddCost, PaymentVisitsTheStatementNumber) {
  setStatementCount(0, 3);
  console::HarnessResult r =
      run(addFor("1001") + upToCode("4") + "2" + kEnter + "250" + kEnter + kTakeLinesSaveAndLeave);
  ASSERT_TRUE(r.ended);
  CostBytes c = cost(1);
  EXPECT_EQ(c.type(), '1');
  EXPECT_EQ(c.statement(), "0002");
  EXPECT_EQ(c.amount(), 25000);
  EXPECT_EQ(c.rateCode(), '0');
  // An expense passes over the statement number: the first entry after the code is the amount.
  r = run(addFor("1001") + upToCode("1") + "7" + kEnter);
  EXPECT_EQ(r.row(8).substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(r.row(8).substr(51, 10), "      7.00");
}

TEST_F(AddCost, UnitsOfARateCodeSevenCodeMakeTheAmount) {
  // 2.50 units at 12.345 a unit: floor((2.50 x 12345 + 5) / 10) cents.
  console::HarnessResult r = run(addFor("1001") + upToCode(std::to_string(kMileage)) + "2.5" +
                                 kEnter + kEnter + kTakeLinesSaveAndLeave);
  ASSERT_TRUE(r.ended);
  CostBytes c = cost(1);
  EXPECT_EQ(c.rateCode(), '7');
  EXPECT_EQ(c.amount(), 3086);
  EXPECT_EQ(c.entered(), 3086);
  // The units stand beside the amount; the last units are offered for the next entry; a code
  // with both a rate and an amount takes rate code 7.
  r = run(addFor("1001") + upToCode(std::to_string(kMileage)) + "3" + kEnter);
  EXPECT_EQ(r.row(8).substr(24, 13), "UNITS:   3.00");
  EXPECT_EQ(r.row(8).substr(51, 10), "     37.04");
  EXPECT_EQ(r.row(13).substr(65, 10), "TCODE RATE");
  r = run(addFor("1001") + upToCode(std::to_string(kFiling)));
  EXPECT_EQ(r.row(7).substr(54, 1), "7");
  EXPECT_EQ(r.row(8).substr(24, 13), "UNITS:   1.00");
  // Back-up from the units goes to the rate code.
  r = run(addFor("1001") + upToCode(std::to_string(kMileage)) + "{F3}" + "0" + kEnter);
  EXPECT_EQ(r.row(7).substr(54, 1), "0");
  EXPECT_EQ(r.row(8).substr(24, 13), std::string(13, ' '));
}

TEST_F(AddCost, DescriptionBlockOnTheCostRows) {
  // The code's text taken as it stands is kept as the code's standard text (firstDesc 0).
  const std::string first =
      addFor("1001") + upToCode("1") + kEnter + kEnter + kEnter + "Y" + kEnter;
  console::HarnessResult r = run(first + "{ESC}" + kEnter);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(cost(1).firstDesc(), 0u);
  // Enter at the first line of the next cost with the same code copies the previous lines.
  const std::string typed = addFor("1001") + upToCode("1") + kEnter + "FOR BRIEF" + kEnter +
                            "SECOND" + kEnter + kEnter + "Y" + kEnter;
  const std::string again = addFor("1003") + upToCode("1") + kEnter + kEnter;
  r = run(typed + again);
  EXPECT_EQ(r.row(22).substr(0, 10), "OK? (Y/N):");
  EXPECT_EQ(r.row(9).substr(13, 21), "PHOTOCOPIES FOR BRIEF");
  EXPECT_EQ(r.row(10).substr(13, 6), "SECOND");
  // F2 streams a code's text into the line at the cursor.
  r = run(addFor("1001") + upToCode("1") + kEnter + "{F2}" + "3" + kEnter);
  EXPECT_EQ(trimmed(r.row(9).substr(13, 50)), "PHOTOCOPIES FILING FEE");
}

}  // namespace
}  // namespace costtest
