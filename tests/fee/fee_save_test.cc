// Saving changes and deletions: description records reused and appended, the standard text
// kept as firstDesc 0, the deletion marks, the critical-field warning, the verification list.
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"

namespace feetest {
namespace {

// Each test starts with client 1003 (index 2, client record 3) holding two fees. Fee 1 has three
// description lines and fee 2 has one, so description records 1 to 4 are taken. The record numbers
// and counts expected below follow from this, so a fee added here shifts them.
class Save : public FeeOffice {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    addStoredFee(2, threeLineFee());  // lines ONE, TWO, THREE in records 3, 2, 1
    StoredFee onStatement = statementFee();
    onStatement.lines = {"ON A STATEMENT"};
    addStoredFee(2, onStatement);
  }

  // Change reference n of client 1003: the fields 1 to 11 taken with Enter.
  static std::string change(const std::string& n) {
    // The keys stop on the first description line. What a test appends is typed into the lines,
    // where a bare Enter keeps the line as it stands.
    return "1003" + kEnter + n + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter +
           kEnter + kEnter;
  }
};

// The first three lines stay in records 3, 2 and 1, and the two new ones go behind the statement
// fee's record 4. New lines are linked like stored ones, the later line in the lower record: FOUR
// is record 6 and FIVE record 5.
TEST_F(Save, ChangeToFiveLinesReusesTheThreeRecordsAndAppendsTwo) {
  std::string keys = change("1") + kEnter + kEnter + kEnter + "FOUR" + kEnter + "FIVE" + kEnter;
  for (int line = 6; line <= 12; ++line) keys += kEnter;
  console::HarnessResult r = run(keys + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  FeeBytes f = fee(1);
  EXPECT_EQ(f.firstDesc(), 3u);
  EXPECT_EQ(descChain(3), (std::vector<std::string>{"ONE", "TWO", "THREE", "FOUR", "FIVE"}));
  EXPECT_EQ(keyCount(24), 6u);  // 4 stored lines before, 2 appended
  // A 58-byte description record holds 50 bytes of text, then the number of the next line's record
  // as 8 bytes.
  EXPECT_EQ(readMbf8(recordOf(contents("qkfdesc1.dta"), 58, 1), 50), 6);  // THREE -> FOUR
  EXPECT_EQ(f.nextTrans(), 2u);
  EXPECT_EQ(f.source(), 'R');  // kept as stored
  EXPECT_EQ(clientFeeCount(2), 2);
  // The list is made of 14-byte records. The header has the entry count in 7 characters and 7
  // blanks; an entry has its letter, a number in 5 characters and the fee's record number in 8
  // bytes.
  EXPECT_EQ(verification(), "      1       C    1" + mbf8(1));
  EXPECT_TRUE(check().empty());
}

TEST_F(Save, ChangeToTwoLinesLeavesTheThirdUnlinked) {
  // Five blanks overwrite the five letters of THREE; Escape then ends the lines.
  std::string keys = change("1") + kEnter + kEnter + "     " + kEnter + "{ESC}";
  console::HarnessResult r = run(keys + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(descChain(fee(1).firstDesc()), (std::vector<std::string>{"ONE", "TWO"}));
  // Only the link from TWO is cut. Record 1 keeps its text and still counts among the 4 records.
  EXPECT_EQ(trimmed(recordOf(contents("qkfdesc1.dta"), 58, 1).substr(0, 50)), "THREE");
  EXPECT_EQ(keyCount(24), 4u);
  EXPECT_TRUE(check().empty());
}

// A firstDesc of 0 stands for the code's standard text, so an emptied description has to keep
// record 3 with a blank text.
TEST_F(Save, ChangeToNoLinesKeepsOneBlankLine) {
  std::string keys = change("1") + "   " + kEnter + "   " + kEnter + "     " + kEnter + "{ESC}";
  console::HarnessResult r = run(keys + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(fee(1).firstDesc(), 3u);
  EXPECT_EQ(descChain(3), std::vector<std::string>{""});
  EXPECT_EQ(keyCount(24), 4u);
  EXPECT_TRUE(check().empty());
}

TEST_F(Save, DeleteMarksTheTransactionAndKeepsTheCount) {
  // This run stops at the prompt to look at the screen and saves nothing, so the second run types
  // the same keys again and the list below still counts one entry.
  console::HarnessResult r =
      run("1003" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter + "D" + kEnter);
  EXPECT_EQ(r.row(22).substr(16, 13), "DELETE RECORD");
  // Colours are asked for by column from 1, while substr counts from 0, so offset 16 is column 17.
  // Adding 16 to colour 15 makes it blink.
  EXPECT_EQ(r.screen.colourAt(22, 17), 15 + 16);
  r = run("1003" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter + "D" + kEnter + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  FeeBytes f = fee(1);
  EXPECT_EQ(f.hold(), 'D');
  EXPECT_EQ(f.deleted(), 'Y');
  // The deleted fee stays linked to its client and keeps its lines; only the marks tell it apart.
  EXPECT_EQ(f.clientRecNo(), 3u);
  EXPECT_EQ(clientFeeCount(2), 2);
  EXPECT_EQ(descChain(f.firstDesc()).size(), 3u);
  EXPECT_EQ(verification(), "      1       D    1" + mbf8(1));
}

TEST_F(Save, StandardTextIsKeptAsFirstDescZeroAndStoredOnChange) {
  struct Case {
    const char* name;
    std::string lines;  // keys from the hinted line on
  } cases[] = {
      {"the code's text as it stands", kEnter + kEnter},
      {"only the start of it", "{CLEFT}" + std::string(17, ' ') + kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an office without the fees of SetUp, so that the added fee is record 1 and
    // no description record exists.
    writeOffice();
    // The 17 blanks of the second case wipe out FOR CLIENT REVIEW. After the save, the last keys
    // load reference 1 again for the screen check.
    console::HarnessResult r = run(addFor("1001") + upToCode("2") + kEnter + "1" + kEnter + kEnter +
                                   c.lines + "Y" + kEnter + kEnter + "1" + kEnter);
    EXPECT_EQ(fee(1).firstDesc(), 0u);
    EXPECT_EQ(keyCount(24), 0u);
    // Loaded again it shows the whole standard text.
    EXPECT_EQ(r.row(11).substr(13, 17), "FOR CLIENT REVIEW");
  }
  // Changing it stores its lines (the cursor starts after the code's text on line 2).
  console::HarnessResult r =
      run("1001" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter +
          kEnter + kEnter + kEnter + "{ESC}" + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  // This is the fee of the second case, saved with its second line blank. Both lines are stored
  // now because loading had brought back the whole text.
  EXPECT_EQ(descChain(fee(1).firstDesc()),
            (std::vector<std::string>{"DRAFT DOCUMENTS", "FOR CLIENT REVIEW"}));
  EXPECT_TRUE(check().empty());
}

TEST_F(Save, CriticalFieldWarning) {
  struct Case {
    const char* name;
    std::string keys;  // from field 1 of reference 2 (on a statement)
    bool warned;
  } cases[] = {
      {"amount changed",
       kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + "60" + kEnter + "{ESC}", true},
      {"date changed alone", kEnter + kEnter + "0102" + kEnter + "{ESC}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The question is left unanswered, so nothing is saved and both cases start from the same
    // stored fee.
    console::HarnessResult r = run("1003" + kEnter + "2" + kEnter + c.keys);
    EXPECT_EQ(r.row(22).substr(0, 10), "OK? (Y/N):");
    if (c.warned) {
      // "WARNING: " takes columns 16 to 24, so column 25 is the first in the normal colour.
      EXPECT_EQ(r.screen.colourAt(22, 16), 15 + 16);  // "WARNING: " blinks
      EXPECT_EQ(r.screen.colourAt(22, 25), 7);
    }
    EXPECT_EQ(trimmed(r.row(22).substr(15)),
              c.warned ? "WARNING: A critical field was changed.  A new statement must be" : "");
    EXPECT_EQ(trimmed(r.row(23)),
              c.warned ? "               processed in order to avoid accounts receivable conflicts."
                       : "");
  }
}

TEST_F(Save, VerificationHeaderAfterThreeEntries) {
  std::string add = addFor("1001") + upToCode("1") + kEnter + "1" + kEnter + kEnter + "X" + kEnter +
                    kEnter + "Y" + kEnter;
  console::HarnessResult r = run(add + add + add + "{ESC}{ENTER}");
  ASSERT_TRUE(r.ended);
  std::string list = verification();
  ASSERT_EQ(list.size(), 4u * 14);
  EXPECT_EQ(list.substr(0, 14), "      3       ");
  // The third entry follows the header and two entries, at byte 42, and its record number starts
  // at byte 48. The two fees of SetUp and three additions make that number 5.
  EXPECT_EQ(list.substr(3 * 14, 6), "A    3");
  EXPECT_EQ(readMbf8(list, 3 * 14 + 6), 5);  // the fifth record of qkfee.dta
}

}  // namespace
}  // namespace feetest
