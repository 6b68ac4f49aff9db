// Saving changes and deletions of costs stored byte by byte as another program leaves them, and
// a new cost appended to their chain: enteredAmount kept or set, the edited bytes and the kept
// ones, description records reused and appended, the deletion marks, the verification list.
#include "tests/support/cost_office.h"
#include "tests/support/office_bytes.h"

namespace costtest {
namespace {

using officebytes::mbf8;

class SaveCost : public CostOffice {
 protected:
  void SetUp() override {
    CostOffice::SetUp();
    StoredCost withLines;
    withLines.amount = 1500;
    withLines.entered = 1200;
    withLines.rateCode = '8';
    withLines.lines = {"ONE", "TWO"};
    addStoredCost(2, withLines);  // record 1, lines ONE and TWO in records 2 and 1
    StoredCost standard;
    standard.tcode = "  2";
    standard.amount = 2000;
    standard.entered = 2000;
    standard.source = 'T';
    addStoredCost(2, standard);  // record 2, the code's standard text (firstDesc 0)
  }

  // Change reference n of client 1003: date, hold and code taken with Enter, the cursor at the
  // amount.
  static std::string change(const std::string& n) {
    return "1003" + kEnter + n + kEnter + kEnter + kEnter + kEnter;
  }
  static std::string saveAndLeave() { return "{ESC}Y" + kEnter + "{ESC}" + kEnter; }
};

TEST_F(SaveCost, ChangingOnlyTheDescriptionKeepsTheEnteredAmount) {
  console::HarnessResult r = run(change("1") + kEnter + "UNO" + kEnter + saveAndLeave());
  ASSERT_TRUE(r.ended);
  CostBytes c = cost(1);
  EXPECT_EQ(c.amount(), 1500);
  EXPECT_EQ(c.entered(), 1200);
  EXPECT_EQ(c.source(), 'R');  // the last bytes come from the record as loaded
  EXPECT_EQ(c.nextTrans(), 2u);
  EXPECT_EQ(c.firstDesc(), 2u);
  EXPECT_EQ(costLines(2), (std::vector<std::string>{"UNO", "TWO"}));
  EXPECT_EQ(keyCount(40), 2u);
  EXPECT_EQ(costVerification(), "      1       C    1" + mbf8(1));
  EXPECT_TRUE(check().empty());
}

TEST_F(SaveCost, ChangingTheAmountSetsTheEnteredAmount) {
  console::HarnessResult r = run(change("1") + "20" + kEnter + saveAndLeave());
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(cost(1).amount(), 2000);
  EXPECT_EQ(cost(1).entered(), 2000);
  EXPECT_EQ(costLines(cost(1).firstDesc()), (std::vector<std::string>{"ONE", "TWO"}));
}

TEST_F(SaveCost, OwnLinesForAStandardTextAreLinked) {
  // The cost shows its code's text, with the cursor after it as the code places it; lines of its
  // own are written and the cost points to them.
  console::HarnessResult r = run(change("2") + kEnter + "OWN TEXT" + kEnter + saveAndLeave());
  ASSERT_TRUE(r.ended);
  CostBytes c = cost(2);
  EXPECT_EQ(c.firstDesc(), 3u);
  EXPECT_EQ(costLines(3), std::vector<std::string>{"MILEAGE OWN TEXT"});
  EXPECT_EQ(keyCount(40), 3u);
  EXPECT_EQ(c.source(), 'T');
  EXPECT_TRUE(check().empty());
}

TEST_F(SaveCost, DeletionMarksTheCost) {
  console::HarnessResult r = run("1003" + kEnter + "2" + kEnter + kEnter + "D" + kEnter);
  ASSERT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(22).substr(16, 13), "DELETE RECORD");
  EXPECT_EQ(r.row(5).substr(20, 21), "Source: TRUST        ");  // the source of the stored cost
  r = run("1003" + kEnter + "2" + kEnter + kEnter + "D" + kEnter + "Y" + kEnter + "{ESC}" + kEnter);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(cost(2).hold(), 'D');
  EXPECT_EQ(cost(2).deleted(), 'Y');
  EXPECT_EQ(cost(2).amount(), 2000);
  EXPECT_EQ(clientCostCount(2), 2);
  EXPECT_EQ(costVerification(), "      1       D    2" + mbf8(2));
  EXPECT_TRUE(check().empty());
}

TEST_F(SaveCost, NewCostExtendsTheStoredChain) {
  console::HarnessResult r = run(addFor("1003") + upToCode("4") + kEnter + "75" + kEnter +
                                 "FROM TRUST" + kEnter + kEnter + "Y" + kEnter + "{ESC}" + kEnter);
  ASSERT_TRUE(r.ended);
  ASSERT_EQ(costRecords(), 3u);
  EXPECT_EQ(cost(2).nextTrans(), 3u);
  EXPECT_EQ(cost(3).amount(), 7500);
  EXPECT_EQ(cost(3).clientRecNo(), 3u);
  EXPECT_EQ(costLines(cost(3).firstDesc()), std::vector<std::string>{"FROM TRUST"});
  EXPECT_EQ(clientLink(2, 640), 3u);
  EXPECT_EQ(clientCostCount(2), 3);
  EXPECT_EQ(keyCount(32), 3u);
  EXPECT_EQ(keyCount(40), 3u);
  EXPECT_EQ(costVerification(), "      1       A    3" + mbf8(3));
  EXPECT_TRUE(check().empty());
}

TEST_F(SaveCost, EitherEntryProgramFinishesACostSaveBrokenOffAfterItsLink) {
  // A third cost of 1003 linked from its second, while the client still names the second as its
  // last and counts two: a stop between the link and the client write.
  struct Case {
    const char* name;
    bool fee;
  } cases[] = {{"the cost entry", false}, {"the fee entry", true}};
  const auto clients = clientRecords_;
  const auto costs = costRecords_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clientRecords_ = clients;
    costRecords_ = costs;
    addStoredCost(2, StoredCost{});
    officebytes::put(clientRecords_[2], 640, mbf8(2));
    officebytes::put(clientRecords_[2], 653, officebytes::rightNumber(2, 5));
    writeCostFiles();
    const std::string leave = "{ESC}" + kEnter;
    EXPECT_TRUE(c.fee ? FeeOffice::run(leave).ended : run(leave).ended);
    EXPECT_EQ(cost(2).nextTrans(), 3u);
    EXPECT_EQ(clientLink(2, 640), 3u);
    EXPECT_EQ(clientCostCount(2), 3);
    EXPECT_EQ(check(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace costtest
