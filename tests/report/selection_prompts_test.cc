/*
 * These tests type keys into the report's selection questions on a virtual screen, then check the
 * stored answers, the text drawn, the exit taken and the place where the cursor waits. Groups that
 * should finish run through withKeys, and groups to be caught in the middle of a question run
 * through untilKeysRunOut. Screen positions are the row times 100 plus a column counted from zero,
 * so 653 is row 6, column 53. Within a test the same range object is often passed to several
 * calls, so later calls start from the answers earlier ones left. The frequency matching test
 * needs no screen.
 */
#include "core/report/selection_prompts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/report/selections.h"
#include "tests/report/report_fixture.h"

namespace report {
namespace {

constexpr int kToday = 5;
constexpr int kClientFormat = 23;
constexpr int kTimekeeperCount = 25;
constexpr int kTcodeCount = 26;
constexpr int kCategoryCount = 27;

class SelectionTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // Month, day, then two-digit year. The expected default dates follow from this value, and the
    // count of 12 set below is the upper limit the timekeeper tests run into.
    setValue(kToday, "061599");
    setValue(kTimekeeperCount, "12");
  }
  // Runs a question group with keys, which must be read to the end and no further.
  template <typename Body>
  auto withKeys(const std::string& keys, Body body) {
    feed(keys);
    // A group that asks for one key too many throws KeysExhausted from here and fails the test;
    // one that ends too early leaves keys behind for the check below.
    auto result = body();
    EXPECT_EQ(screen_.keysRemaining(), 0u) << "keys left: " << screen_.restOfKeys();
    return result;
  }
  // Runs body until keys run out, to look at the question it waits at.
  template <typename Body>
  void untilKeysRunOut(const std::string& keys, Body body) {
    feed(keys);
    // The exception leaves the screen as the waiting question drew it. Answers already stored in
    // the caller's object survive too, which lets tests read them after this call.
    EXPECT_THROW(body(), console::KeysExhausted);
  }
  // The screen counts columns from one while question positions count from zero, so row 6, column
  // 24 gives 623.
  int cursorPos() const { return screen_.cursorRow() * 100 + screen_.cursorColumn() - 1; }
};

TEST_F(SelectionTest, FirstReportStartsFromTodayAndTheFullRanges) {
  setValue(kTcodeCount, "40");
  setValue(kCategoryCount, "9");
  Selections s = initialSelections(*frame_);
  EXPECT_FALSE(s.dates.useBeginDate);
  EXPECT_FALSE(s.dates.useEndDate);
  // Both dates are filled in although neither is in use yet: the beginning is the first of today's
  // month and the end is today.
  EXPECT_EQ(s.dates.beginDate.mm + s.dates.beginDate.dd + s.dates.beginDate.yy, "060199");
  EXPECT_EQ(s.dates.endDate.mm + s.dates.endDate.dd + s.dates.endDate.yy, "061599");
  EXPECT_EQ(s.timekeepers.timekeeperKind, "P");
  EXPECT_EQ(s.timekeepers.firstTimekeeper, "  1");
  EXPECT_EQ(s.timekeepers.lastTimekeeper, " 12");
  EXPECT_TRUE(s.timekeepers.groupByTimekeeper);
  EXPECT_EQ(s.clients.clientOrder, "N");
  EXPECT_EQ(s.clients.firstName, "        ");
  EXPECT_EQ(s.clients.lastName, "Z");
  EXPECT_EQ(s.clients.firstClient, 0);
  EXPECT_EQ(s.clients.lastClient, 99999999);
  EXPECT_EQ(s.frequency.frequencyMode, "3");
  EXPECT_EQ(s.frequency.frequencyLetter, "");
  EXPECT_EQ(s.tcodes.last, 40);
  EXPECT_EQ(s.categories.last, 9);
  // A 10.3 layout is ten characters with three decimals. The point takes one, leaving six digits
  // in front of it: 999999.999.
  EXPECT_DOUBLE_EQ(largestClientNumber(console::layoutFromFormat(10.3)), 999999.999);
}

TEST_F(SelectionTest, DateBoundsAreOptionalOrderedAndKeptForTheNextReport) {
  DateBounds dates = initialSelections(*frame_).dates;
  EXPECT_EQ(withKeys("{ENTER}{ENTER}", [&] { return askDateBounds(*frame_, dates, 600); }),
            GroupExit::kDone);
  EXPECT_EQ(at(600, 22), "BEGINNING DATE? (Y/N):");
  EXPECT_EQ(at(640, 19), "ENDING DATE? (Y/N):");
  EXPECT_EQ(at(660, 1), "N");

  // 06/14/99 lies before 06/15/99 and is asked again; 01/05/00 lies after it.
  std::vector<int> dateWaits;
  // The observer notes the cursor once for each key awaited, so an index into dateWaits is the
  // index of a key in the string below.
  screen_.setKeyWaitObserver([&](const console::VirtualConsole& s) {
    dateWaits.push_back(s.cursorRow() * 100 + s.cursorColumn() - 1);
  });
  withKeys("y{ENTER}061599{ENTER}y{ENTER}061499{ENTER}010500{ENTER}",
           [&] { return askDateBounds(*frame_, dates, 600); });
  screen_.setKeyWaitObserver(nullptr);
  // Keys 0 and 1 are y and Enter, so key 2 is the first digit of the beginning date. Six digits,
  // Enter, y and Enter follow, which puts the first ending date at key 11 and, seven keys later,
  // the second at key 18.
  EXPECT_EQ(dateWaits.at(2), 616);   // the beginning date
  EXPECT_EQ(dateWaits.at(11), 653);  // the ending date
  EXPECT_EQ(dateWaits.at(18), 653);  // the ending date again
  EXPECT_EQ(dates.endDate.mm + dates.endDate.dd + dates.endDate.yy, "010500");
  // The range runs over the turn of the century, so year 00 must rank after 99. Comparing the six
  // characters as plain text would get this wrong.
  EXPECT_TRUE(dates.contains("123199"));
  EXPECT_FALSE(dates.contains("061499"));
  EXPECT_FALSE(dates.contains("010600"));
  EXPECT_EQ(at(600, 24), "BEGINNING DATE: 06/15/99");
  EXPECT_EQ(at(640, 21), "ENDING DATE: 01/05/00");

  // The use flag is still set from the run before, so a bare Enter means yes here and leads on to
  // the date itself.
  untilKeysRunOut("{ENTER}", [&] { askDateBounds(*frame_, dates, 600); });
  EXPECT_EQ(at(616, 8), "06/15/99");  // the second report offers the first one's answers
}

TEST_F(SelectionTest, DateBoundsMoveBackAndEnterAtTheirEnd) {
  // The flags decide which questions are open. Entering at the end lands on the ending date when
  // it is in use (653) and on its Y/N question when it is not (660); moving left from there
  // reaches the beginning date only if that one is in use. A waitsAt of -1 marks the case that
  // leaves the group.
  struct Case {
    const char* keys;
    bool useBegin;
    bool useEnd;
    GroupEntry entry;
    int waitsAt;
  } cases[] = {
      {"{LEFT}", false, false, GroupEntry::kFirst, -1},  // back out of the group
      {"{ENTER}{LEFT}", false, false, GroupEntry::kFirst, 623},
      {"y{ENTER}{ENTER}{LEFT}", false, false, GroupEntry::kFirst, 616},  // ending -> beginning
      {"{LEFT}", true, false, GroupEntry::kLast, 616},
      {"", false, true, GroupEntry::kLast, 653},
      {"", false, false, GroupEntry::kLast, 660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DateBounds dates = initialSelections(*frame_).dates;
    dates.useBeginDate = c.useBegin;
    dates.useEndDate = c.useEnd;
    if (c.waitsAt < 0) {
      EXPECT_EQ(withKeys(c.keys, [&] { return askDateBounds(*frame_, dates, 600, "", c.entry); }),
                GroupExit::kBack);
      continue;
    }
    untilKeysRunOut(c.keys, [&] { askDateBounds(*frame_, dates, 600, "", c.entry); });
    EXPECT_EQ(cursorPos(), c.waitsAt);
  }
}

TEST_F(SelectionTest, PurgeDateLabelsMoveTheAnswers) {
  DateBounds dates = initialSelections(*frame_).dates;
  untilKeysRunOut("y{ENTER}", [&] { askDateBounds(*frame_, dates, 600, "TRANSACTION "); });
  EXPECT_EQ(at(600, 27), "BEGINNING TRANSACTION DATE:");
  // The label is 27 characters and a space follows, so the answer starts at 600 + 28. The
  // 29-character question below gives 740 + 30 in the same way.
  EXPECT_EQ(cursorPos(), 628);
  DateBounds statements = initialSelections(*frame_).dates;
  untilKeysRunOut("{ENTER}", [&] { askDateBounds(*frame_, statements, 700, "STATEMENT "); });
  EXPECT_EQ(at(740, 29), "ENDING STATEMENT DATE? (Y/N):");
  EXPECT_EQ(cursorPos(), 770);
}

TEST_F(SelectionTest, TimekeeperKindRangeAndOrder) {
  TimekeeperRange range = initialSelections(*frame_).timekeepers;
  TimekeeperQuestions wip{.kinds = "PSOW", .kindBlanks = 0, .skipOrderForWorking = true};
  const std::string prompt = timekeeperKindPrompt("PSOW", "EMPLOYEE");
  EXPECT_EQ(prompt, "PRIMARY, SECONDARY, ORIGINATING OR WORKING EMPLOYEE? (P/S/O/W):");
  // The prompt is 63 characters long, so this comes to 15 blanks and a total width of 78.
  wip.kindBlanks = 78 - static_cast<int>(prompt.size());
  // 13 is above the count, 1 below the first: both refused by the editor.
  withKeys("s{ENTER}13{ENTER}2{ENTER}1{ENTER}5{ENTER}n{ENTER}",
           [&] { return askTimekeeperRange(*frame_, range, 800, wip); });
  EXPECT_EQ(range.timekeeperKind, "S");
  EXPECT_EQ(range.firstTimekeeper, "  2");
  EXPECT_EQ(range.lastTimekeeper, "  5");
  EXPECT_FALSE(range.groupByTimekeeper);
  EXPECT_EQ(at(800, 33), "BEGINNING SECONDARY EMPLOYEE:   2");
  EXPECT_EQ(at(840, 30), "ENDING SECONDARY EMPLOYEE:   5");
  EXPECT_EQ(at(940, 24), "EMPLOYEE ORDER? (Y/N): N");
  EXPECT_EQ(screen_.beeps(), 2);

  // The working timekeeper: no order question, grouped, its place blanked.
  withKeys("w{ENTER}{ENTER}{ENTER}", [&] { return askTimekeeperRange(*frame_, range, 800, wip); });
  // The "n" typed in the run before left grouping off, so this shows that choosing W turns it on
  // without asking.
  EXPECT_TRUE(range.groupByTimekeeper);
  EXPECT_EQ(at(940, 24), std::string(24, ' '));
  EXPECT_EQ(at(800, 29), "BEGINNING WORKING EMPLOYEE:  ");
  untilKeysRunOut("{LEFT}", [&] {
    askTimekeeperRange(*frame_, range, 800, wip, GroupEntry::kLast);  // comes back to the ending
  });
  // This is 828, just behind "BEGINNING WORKING EMPLOYEE: ". With the order question skipped, the
  // last question is the ending number, and one step left from it reaches the beginning number.
  EXPECT_EQ(cursorPos(), 800 + 12 + 8 + 8);

  // Without the working timekeeper "W" is asked again; the prompt has no blanks to 78.
  TimekeeperQuestions budget{.kinds = "PSO", .kindBlanks = 34 - 8};
  untilKeysRunOut("w{ENTER}", [&] { askTimekeeperRange(*frame_, range, 800, budget); });
  EXPECT_EQ(at(800, 55), "PRIMARY, SECONDARY OR ORIGINATING EMPLOYEE? (P/S/O): W ");
  // The prompt's 52 characters and a space put the answer at 853. The cursor is back there because
  // W is not among the kinds offered.
  EXPECT_EQ(cursorPos(), 853);
}

TEST_F(SelectionTest, ClientNumbersMoveTheEndingNumberOnlyWhenTheBeginningChanges) {
  ClientRange range = initialSelections(*frame_).clients;
  withKeys("{ENTER}500{ENTER}400{ENTER}900{ENTER}",
           [&] { return askClientRange(*frame_, range, 1000); });
  EXPECT_EQ(at(1000, 48), "NUMERICAL OR ALPHABETICAL CLIENT ORDER? (N/A): N");
  EXPECT_EQ(at(1100, 26), "BEGINNING CLIENT:      500");
  EXPECT_EQ(at(1140, 23), "ENDING CLIENT:      900");
  EXPECT_EQ(range.firstClient, 500);
  EXPECT_EQ(range.lastClient, 900);  // 400 lies below 500 and was asked again

  // The same beginning number leaves the wider ending one; a new one moves it along.
  untilKeysRunOut("{ENTER}{ENTER}", [&] { askClientRange(*frame_, range, 1000); });
  EXPECT_EQ(at(1155, 8), "     900");
  withKeys("{ENTER}{ENTER}{ENTER}", [&] { return askClientRange(*frame_, range, 1000); });
  EXPECT_EQ(range.lastClient, 900);
  withKeys("{ENTER}600{ENTER}{ENTER}", [&] { return askClientRange(*frame_, range, 1000); });
  // The old ending 900 would still be valid above 600. It gives way because the beginning number
  // changed, and the last Enter accepts the 600 offered in its place.
  EXPECT_EQ(range.lastClient, 600);
}

TEST_F(SelectionTest, ClientNumbersWithDecimals) {
  setValue(kClientFormat, "8.2");
  // The timekeeper and code counts are set without this step, but the new client format is
  // followed by a fresh start on the same handover values.
  start(frame_->handover());
  ClientRange range = initialSelections(*frame_).clients;
  // Eight characters with two decimals leave five digits before the point.
  EXPECT_DOUBLE_EQ(range.lastClient, 99999.99);
  untilKeysRunOut("{ENTER}12.5{ENTER}", [&] { askClientRange(*frame_, range, 1000); });
  EXPECT_DOUBLE_EQ(range.firstClient, 12.5);
  // The new beginning number is offered as the ending one, with both decimals shown and padded on
  // the left to eight characters.
  EXPECT_EQ(at(1155, 8), "   12.50");
}

TEST_F(SelectionTest, NameRangeIsRaisedOrderedAndPaddedWithZ) {
  ClientRange range = initialSelections(*frame_).clients;
  // The keys answer the order, the beginning name, a refused ending name and the ending name
  // again; the last two Enters keep both client numbers, which are asked in name order as well.
  withKeys("a{ENTER}sm{ENTER}sa{ENTER}{ENTER}{ENTER}{ENTER}",
           [&] { return askClientRange(*frame_, range, 1000); });
  EXPECT_EQ(range.clientOrder, "A");
  EXPECT_EQ(range.firstName, "SM      ");
  EXPECT_EQ(range.lastName, "SM      ");  // moved with the new first name; SA was refused
  // Filling the blanks with Z keeps names that merely begin with SM inside the range. A full
  // eight-character name has nothing to fill, and a blank one becomes all Z, the widest ending.
  EXPECT_EQ(range.paddedLastName(), "SMZZZZZZ");
  EXPECT_EQ(at(1000, 24), "BEGINNING NAME: SM      ");
  EXPECT_EQ(at(1040, 21), "ENDING NAME: SM      ");

  ClientRange other = range;
  other.lastName = "SMITHSON";
  EXPECT_EQ(other.paddedLastName(), "SMITHSON");
  other.lastName = "        ";
  EXPECT_EQ(other.paddedLastName(), "ZZZZZZZZ");

  // Back from the beginning number goes to the ending name for order A, to the order for N.
  untilKeysRunOut("{ENTER}{ENTER}{ENTER}{LEFT}", [&] { askClientRange(*frame_, range, 1000); });
  // The ending name starts at 1040 + 13. In number order the names are not asked, so the same step
  // left lands on the order answer at 1000 + 47.
  EXPECT_EQ(cursorPos(), 1053);
  range.clientOrder = "N";
  untilKeysRunOut("{ENTER}{LEFT}", [&] { askClientRange(*frame_, range, 1000); });
  EXPECT_EQ(cursorPos(), 1047);
}

TEST_F(SelectionTest, PurgeAsksTheClientNumbersAndCodeRangesAlone) {
  ClientRange clients = initialSelections(*frame_).clients;
  // With no keys at all the group stops at its first question, which shows what it draws before
  // any answer.
  untilKeysRunOut("", [&] { askClientNumberRange(*frame_, clients, 800); });
  EXPECT_EQ(at(800, 17), "BEGINNING CLIENT:");
  EXPECT_EQ(cursorPos(), 818);
  EXPECT_EQ(withKeys("{LEFT}", [&] { return askClientNumberRange(*frame_, clients, 800); }),
            GroupExit::kBack);

  NumberRange codes{1, 20};
  const NumberRangeQuestions questions{.firstPosition = 1000,
                                       .firstLabel = "BEGINNING TRANS CODE:",
                                       .lastPosition = 1040,
                                       .lastLabel = "ENDING TRANS CODE:",
                                       .highest = 20};
  // 25 is above the highest code and 2 is below the beginning 3, so each is refused with a beep
  // before 20 is taken.
  withKeys("3{ENTER}25{ENTER}2{ENTER}20{ENTER}",
           [&] { return askNumberRange(*frame_, codes, questions); });
  EXPECT_EQ(codes.first, 3);
  EXPECT_EQ(codes.last, 20);
  EXPECT_EQ(at(1040, 22), "ENDING TRANS CODE:  20");
  EXPECT_EQ(at(1022, 3), "  3");
  EXPECT_EQ(screen_.beeps(), 2);
  untilKeysRunOut("{LEFT}", [&] { askNumberRange(*frame_, codes, questions, GroupEntry::kLast); });
  EXPECT_EQ(cursorPos(), 1022);
}

TEST_F(SelectionTest, FrequencyModeAndLetter) {
  FrequencySelection frequency;
  untilKeysRunOut("4{ENTER}", [&] { selectFrequency(*frame_, frequency, 1300); });
  EXPECT_EQ(screen_.beeps(), 1);
  EXPECT_EQ(cursorPos(), 1351);
  EXPECT_EQ(at(1300, 50), std::string(kFrequencyQuestion));

  // The mode stands at 1 and the letter is asked next. The beep count runs on from the call above,
  // so the refused digit brings it to 2.
  withKeys("1{ENTER}1{ENTER}m{ENTER}", [&] { return selectFrequency(*frame_, frequency, 1300); });
  EXPECT_EQ(frequency.frequencyMode, "1");
  EXPECT_EQ(frequency.frequencyLetter, "M");
  EXPECT_EQ(at(1360, 13), "ENTER FREQ: M");
  EXPECT_EQ(screen_.beeps(), 2);  // the digit 1 is no letter

  withKeys("3{ENTER}", [&] { return selectFrequency(*frame_, frequency, 1300); });
  // Mode 3 takes no letter, so the question drawn by the previous run has to be wiped from the
  // screen.
  EXPECT_EQ(at(1360, 14), std::string(14, ' '));
  frequency.frequencyMode = "2";
  // Mode 2 has a letter question, which makes it the last one and the place where this entry
  // starts.
  untilKeysRunOut("{LEFT}", [&] { selectFrequency(*frame_, frequency, 1300, GroupEntry::kLast); });
  EXPECT_EQ(cursorPos(), 1351);  // from the letter back to the mode
  EXPECT_EQ(withKeys("{LEFT}", [&] { return selectFrequency(*frame_, frequency, 1300); }),
            GroupExit::kBack);
}

TEST(FrequencyMatches, ModesAgainstClientLetters) {
  struct Case {
    const char* mode;
    char client;
    bool taken;
  } cases[] = {
      {"3", ' ', true},  {"3", 'M', true},  {"1", 'M', true}, {"1", 'Q', false},
      {"1", ' ', false}, {"2", 'M', false}, {"2", 'Q', true}, {"2", ' ', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + c.client);
    // With the letter M, mode 1 takes only clients marked M, mode 2 takes the others and mode 3
    // takes both. A client with a blank letter counts as not M, so mode 2 takes it and mode 1 does
    // not.
    FrequencySelection frequency{.frequencyMode = c.mode, .frequencyLetter = "M"};
    EXPECT_EQ(frequency.matches(c.client), c.taken);
  }
}

TEST_F(SelectionTest, ConfirmationAnswers) {
  struct Case {
    const char* keys;
    Confirmation answer;
  } cases[] = {
      {"y{ENTER}", Confirmation::kYes},
      {"n{ENTER}", Confirmation::kNo},
      {"{LEFT}", Confirmation::kBack},
      {"{ESC}", Confirmation::kEscape},
      {"x{ENTER}{ENTER}Y{ENTER}", Confirmation::kYes},  // anything else asks again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(withKeys(c.keys, [&] { return confirmSelections(*frame_, 1800); }), c.answer);
    EXPECT_EQ(at(1800, 10), "OK? (Y/N):");
  }
  untilKeysRunOut("", [&] { confirmSelections(*frame_, 1800); });
  EXPECT_EQ(cursorPos(), 1811);
  // The blank shows that a bare Enter has nothing to accept, which is why the last case above
  // needs an explicit Y.
  EXPECT_EQ(at(1811, 1), " ");  // no default
}

}  // namespace
}  // namespace report
