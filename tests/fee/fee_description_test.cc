// The description block: blank lines ending it, F4 skipping a line, the previous transaction's
// description copied, and embedTcode streaming a code's text into the lines.
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"

namespace feetest {
namespace {

class Description : public FeeOffice {
 protected:
  // A new fee of client 1001 with code 2 (two standard lines), up to the end of line 2.
  static std::string atLineTwo() {
    return addFor("1001") + upToCode("2") + kEnter + "1" + kEnter + kEnter;
  }
  std::vector<std::string> savedLines() const { return descChain(fee(1).firstDesc()); }
};

TEST_F(Description, BlankLinesEndingTheDescription) {
  struct Case {
    const char* name;
    std::string keys;  // from the cursor at the end of line 2
    std::vector<std::string> lines;
  } cases[] = {
      {"Enter on a blank line ends it",
       " NOW" + kEnter + kEnter,
       {"DRAFT DOCUMENTS", "FOR CLIENT REVIEW NOW"}},
      {"F4 on a blank line keeps the lines below",
       kEnter + "{F4}" + "FOURTH" + kEnter + kEnter,
       {"DRAFT DOCUMENTS", "FOR CLIENT REVIEW", "", "FOURTH"}},
      {"a line emptied blanks those below it",
       " NOW" + kEnter + "C" + kEnter + "D" + kEnter + "{LEFT}{LEFT} " + kEnter,
       {"DRAFT DOCUMENTS", "FOR CLIENT REVIEW NOW"}},
      {"the escape key ends it where it stands",
       kEnter + "C" + kEnter + "{ESC}",
       {"DRAFT DOCUMENTS", "FOR CLIENT REVIEW", "C"}},
      {"the twelfth line is kept",
       kEnter + "C{ENTER}C{ENTER}C{ENTER}C{ENTER}C{ENTER}C{ENTER}C{ENTER}C{ENTER}C{ENTER}LAST" +
           kEnter,
       {"DRAFT DOCUMENTS", "FOR CLIENT REVIEW", "C", "C", "C", "C", "C", "C", "C", "C", "C",
        "LAST"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffice();
    console::HarnessResult r = run(atLineTwo() + c.keys + kSaveAndLeave);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(savedLines(), c.lines);
    EXPECT_TRUE(check().empty());
  }
}

TEST_F(Description, BlankLinesShowTheirDotsOnEveryScreen) {
  const std::string dots(50, '.');
  // After a save the next transaction's screen is drawn afresh: its blank lines show dots too.
  console::HarnessResult r = run(atLineTwo() + kEnter + kEnter + "Y" + kEnter + kEnter + kEnter);
  EXPECT_EQ(trimmed(r.row(5)), "REFERENCE:   00002");
  EXPECT_EQ(r.row(12).substr(13, 50), dots);
  // Text typed on line 12 and left by backing up is not kept, and the line shows what it holds.
  std::string toLine12 = atLineTwo() + kEnter;
  for (int line = 3; line <= 11; ++line) toLine12 += "{F4}";
  r = run(toLine12 + "ABC");
  EXPECT_EQ(r.row(21).substr(13, 5), "ABC..");
  r = run(toLine12 + "ABC{LEFT}{LEFT}{LEFT}{LEFT}");
  EXPECT_EQ(r.screen.cursorRow(), 20);
  EXPECT_EQ(r.row(21).substr(13, 50), dots);
}

TEST_F(Description, EnterOnTheFirstLineCopiesThePreviousDescription) {
  std::string first = addFor("1001") + upToCode("1") + kEnter + "1" + kEnter + kEnter + "SMITH" +
                      kEnter + "SECOND" + kEnter + kEnter + "Y" + kEnter;
  std::string second = addFor("1003") + kEnter + kEnter + kEnter + kEnter + "1" + kEnter + kEnter +
                       "1" + kEnter + kEnter + kEnter;
  console::HarnessResult r = run(first + second);
  EXPECT_EQ(r.row(22).substr(0, 10), "OK? (Y/N):");
  EXPECT_EQ(r.row(10).substr(13, 21), "CONFERENCE WITH SMITH");
  EXPECT_EQ(r.row(11).substr(13, 6), "SECOND");
  r = run(first + second + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(descChain(fee(2).firstDesc()),
            (std::vector<std::string>{"CONFERENCE WITH SMITH", "SECOND"}));
}

TEST_F(Description, ALoadedStandardTextPlacesTheCursorAsTheCodeDoes) {
  // Stored without lines of its own: the code's text is shown, and the cursor reaches it where an
  // add of the same code puts it (after "CONFERENCE WITH ", and on line 2 for code 2).
  struct Case {
    std::string code;
    int row, column;
  } cases[] = {{"  1", 10, 13 + 17}, {"  2", 11, 13 + 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    writeOffice();
    StoredFee stored;
    stored.tcode = c.code;
    addStoredFee(0, stored);
    console::HarnessResult added =
        run(addFor("1001") + upToCode(c.code) + kEnter + kEnter + kEnter);
    EXPECT_EQ(added.screen.cursorRow(), c.row);
    EXPECT_EQ(added.screen.cursorColumn(), c.column);
    console::HarnessResult changed =
        run("1001" + kEnter + "1" + kEnter + upToCode("") + kEnter + kEnter + kEnter);
    EXPECT_EQ(changed.screen.cursorRow(), c.row);
    EXPECT_EQ(changed.screen.cursorColumn(), c.column);
  }
}

// A code's lines are streamed as one run of words: the next line goes on right after the last
// word of the one before, without a blank of its own.
TEST_F(Description, EmbedTcodeStreamsTheCodeAsWords) {
  std::string keys = addFor("1001") + upToCode("1") + kEnter + "1" + kEnter + kEnter + "{F2}";
  console::HarnessResult r = run(keys);
  EXPECT_EQ(r.row(22).substr(0, 18), "ENTER TRANS CODE: ");
  r = run(keys + "3" + kEnter);
  EXPECT_EQ(r.row(22).substr(25, 17), "** NOT ON FILE **");
  r = run(keys + "drf" + kEnter);
  EXPECT_EQ(trimmed(r.row(10).substr(13)), "CONFERENCE WITH DRAFT DOCUMENTSFOR CLIENT REVIEW");
  EXPECT_EQ(trimmed(r.row(22)), "");
  EXPECT_EQ(r.screen.cursorColumn(), 13 + 48 + 1);  // after the inserted text
  r = run(keys + "drf" + kEnter + kEnter + kEnter + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(descChain(fee(1).firstDesc()),
            std::vector<std::string>{"CONFERENCE WITH DRAFT DOCUMENTSFOR CLIENT REVIEW"});
  // Back-up out of the question returns to the same line, unchanged.
  r = run(keys + "{LEFT}");
  EXPECT_EQ(trimmed(r.row(10).substr(13)), "CONFERENCE WITH");
  EXPECT_EQ(r.screen.cursorRow(), 10);
}

TEST_F(Description, EmbedTcodeOnTheTwelfthLineKeepsWhatWasTyped) {
  std::string keys = atLineTwo() + kEnter;
  for (int line = 3; line <= 11; ++line) keys += "C" + kEnter;
  console::HarnessResult r = run(keys + "ON {F2}drf" + kEnter);
  EXPECT_EQ(trimmed(r.row(21).substr(13)), "ON DRAFT DOCUMENTSFOR CLIENT REVIEW");
  r = run(keys + "ON {F2}drf" + kEnter + kEnter + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(savedLines().back(), "ON DRAFT DOCUMENTSFOR CLIENT REVIEW");
}

TEST_F(Description, WordsThatDoNotFitStartTheNextLine) {
  std::string keys = addFor("1001") + upToCode("1") + kEnter + "1" + kEnter + kEnter +
                     "ABOUT THE MERGER OF THE" + "{F2}" + "2" + kEnter;
  console::HarnessResult r = run(keys);
  EXPECT_EQ(trimmed(r.row(10).substr(13)), "CONFERENCE WITH ABOUT THE MERGER OF THEDRAFT");
  EXPECT_EQ(trimmed(r.row(11).substr(13, 50)), "DOCUMENTSFOR CLIENT REVIEW");
}

}  // namespace
}  // namespace feetest
