// The reference prompt: escape before and after a save, browsing past transactions on hold "D",
// "DELETED     " when one is asked for directly, and the repaint of a loaded transaction.
#include "tests/support/faulty_file_io.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"

namespace feetest {
namespace {

class Reference : public FeeOffice {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    addStoredFee(2, threeLineFee());
    StoredFee deleted;
    deleted.hold = 'D';
    deleted.deleted = 'Y';
    addStoredFee(2, deleted);
    StoredFee billed;
    billed.hold = 'D';
    addStoredFee(2, billed);
    StoredFee onStatement = statementFee();
    onStatement.source = 'C';
    addStoredFee(2, onStatement);
  }
};

TEST_F(Reference, BrowsingPassesOverHoldDAndAskingForOneIsRefused) {
  struct Case {
    const char* name;
    std::string keys;
    std::string row5;
  } cases[] = {
      {"F4 from 00000", "{F4}", "REFERENCE:   00001  Source: REMOTE"},
      {"F4 passes over 2 and 3", "{F4}{F4}", "REFERENCE:   00004  Source: CASE MGMT"},
      {"F4 past the last raises the reference", "{F4}{F4}{F4}", "REFERENCE:   00005  NOT ON FILE"},
      {"F4 past the count stays", "{F4}{F4}{F4}{F4}", "REFERENCE:   00005  NOT ON FILE"},
      {"F3 from past the count", "{F4}{F4}{F4}{F3}", "REFERENCE:   00004  Source: CASE MGMT"},
      {"F3 passes back over 3 and 2", "{F4}{F4}{F3}", "REFERENCE:   00001  Source: REMOTE"},
      {"F3 below the first lowers it", "{F4}{F3}", "REFERENCE:   00000  NOT ON FILE"},
      {"deleted asked for", "2{ENTER}", "REFERENCE:   00002  DELETED"},
      {"billed asked for", "3{ENTER}", "REFERENCE:   00003  DELETED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run("1003" + kEnter + c.keys);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(trimmed(r.row(5)), c.row5);
  }
}

TEST_F(Reference, LoadedTransactionIsRepainted) {
  console::HarnessResult r = run("1003" + kEnter + "1" + kEnter);
  EXPECT_EQ(trimmed(r.row(6)),
            "EMPLOYEE:    001    ANN ADAMS             CATEGORY:   1   LITIGATION");
  EXPECT_EQ(r.row(8).substr(0, 16), "TRANS CODE:    1");
  EXPECT_EQ(trimmed(r.row(9)), "RATE:         125.00    HOURS:    1.00    AMOUNT:     125.00");
  EXPECT_EQ(r.row(10).substr(13, 5), "ONE  ");
  EXPECT_EQ(r.row(11).substr(13, 5), "TWO  ");
  EXPECT_EQ(r.row(12).substr(13, 7), "THREE  ");
  EXPECT_EQ(r.row(11).substr(65, 13), "NORMAL       ");
  // A transaction kept with its code's standard text shows that text.
  r = run("1003" + kEnter + "4" + kEnter);
  EXPECT_EQ(r.row(10).substr(13, 17), "DRAFT DOCUMENTS  ");
  EXPECT_EQ(r.row(11).substr(13, 19), "FOR CLIENT REVIEW  ");
}

TEST_F(Reference, ANewTransactionAfterABrowsedOneShowsItsFieldsBlank) {
  console::HarnessResult r = run("1003" + kEnter + "{F4}" + "00000" + kEnter);
  EXPECT_EQ(trimmed(r.row(5)), "REFERENCE:   00005");
  EXPECT_EQ(r.row(6).substr(13, 3), "003");  // the cursor's field shows its value
  EXPECT_EQ(trimmed(r.row(6).substr(52, 26)), "");
  EXPECT_EQ(trimmed(r.row(9)), "RATE:                   HOURS:            AMOUNT:");
  for (int row = 10; row <= 12; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(r.row(row).substr(13, 50), std::string(50, '.'));
  }
  // A progress fee's code shows its rate and hours of 0, also where the transaction browsed
  // before showed the same values before the blank display.
  addStoredFee(2, StoredFee{});
  r = run("1003" + kEnter + "{F4}{F4}{F4}" + "00000" + kEnter + kEnter + kEnter + kEnter + kEnter +
          "6" + kEnter);
  EXPECT_EQ(trimmed(r.row(5)), "REFERENCE:   00006");
  EXPECT_EQ(r.row(9).substr(0, 40), "RATE:           0.00    HOURS:    0.00  ");
}

TEST_F(Reference, EscapeShowsTheStoredValueOverWhatWasTypedAndLeft) {
  // Hours typed over, then the escape key at the field's start: the repaint shows the record.
  const std::string atHours =
      "1003" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter;
  console::HarnessResult r = run(atHours + "5{LEFT}");
  EXPECT_EQ(r.row(9).substr(24, 16), "HOURS: 5  1.00  ");
  r = run(atHours + "5{LEFT}{ESC}");
  EXPECT_EQ(r.row(22).substr(0, 10), "OK? (Y/N):");
  EXPECT_EQ(r.row(9).substr(24, 16), "HOURS:    1.00  ");
}

TEST_F(Reference, HoldStatusOfAFeeOnAStatementIsPassedOver) {
  const std::string atCode = "1003" + kEnter + "4" + kEnter + kEnter + kEnter + kEnter;
  console::HarnessResult r = run(atCode);
  EXPECT_EQ(r.screen.cursorRow(), 8);
  EXPECT_EQ(r.screen.cursorColumn(), 14);
  r = run(atCode + "{LEFT}{LEFT}");  // to the sales tax, then past the hold status to the date
  EXPECT_EQ(r.screen.cursorRow(), 7);
  EXPECT_EQ(r.screen.cursorColumn(), 14);
}

TEST_F(Reference, EscapeRecallsTheTransactionSavedLast) {
  // Before any save the escape key asks for reference 0: a new transaction, number 5.
  console::HarnessResult r = run("1003" + kEnter + "{ESC}");
  EXPECT_EQ(trimmed(r.row(5)), "REFERENCE:   00005");
  EXPECT_EQ(r.row(6).substr(13, 3), "003");
  // After a save it loads that transaction for change.
  std::string add = addFor("1003") + upToCode("1") + kEnter + "1" + kEnter + kEnter + "NEW" +
                    kEnter + kEnter + "Y" + kEnter;
  r = run(add + kEnter + "{ESC}");
  EXPECT_EQ(trimmed(r.row(5)), "REFERENCE:   00005  Source: BILLING");
  EXPECT_EQ(r.row(10).substr(13, 19), "CONFERENCE WITH NEW");
}

// A client with a long run of billed transactions between two open ones: a browse step passes
// over the whole run in one walk of the chain, reading each record about once.
class LongBilledRun : public FeeOffice {
 protected:
  static constexpr int kBilled = 400;
  void SetUp() override {
    FeeOffice::SetUp();
    addStoredFee(0, threeLineFee());
    StoredFee billed;
    billed.hold = 'D';
    for (int i = 0; i < kBilled; ++i) addStoredFee(0, billed);
    addStoredFee(0, statementFee());
  }
  void TearDown() override {
    records::setFileIo(nullptr);
    FeeOffice::TearDown();
  }
  // The file calls of a run of keys, and its row 5.
  std::pair<uint64_t, std::string> counted(const std::string& keys) {
    records::FaultyFileIo io;
    records::setFileIo(&io);
    console::HarnessResult r = run("1001" + kEnter + keys);
    records::setFileIo(nullptr);
    EXPECT_TRUE(r.keysRanOut);
    return {io.calls(), trimmed(r.row(5))};
  }
};

TEST_F(LongBilledRun, OneBrowseStepReadsTheChainOnce) {
  auto [first, firstRow] = counted("{F4}");
  auto [over, overRow] = counted("{F4}{F4}");
  auto [back, backRow] = counted("{F4}{F4}{F3}");
  EXPECT_EQ(firstRow, "REFERENCE:   00001  Source: REMOTE");
  EXPECT_EQ(overRow, "REFERENCE:   00402  Source: REMOTE");
  EXPECT_EQ(backRow, "REFERENCE:   00001  Source: REMOTE");
  EXPECT_LT(over - first, 3u * kBilled);
  EXPECT_LT(back - over, 3u * kBilled);
}

}  // namespace
}  // namespace feetest
