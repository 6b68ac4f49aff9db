/*
 * Checks the day count, the date string forms and the two date editors, the date field and the
 * report date prompt. The editor tests feed keys to a virtual console and then read back the text,
 * colour, cursor and beeps. Both editors take a date as month, day and year: a full month or day
 * moves on by itself, while the year waits for Enter. They differ in a refusal: the field writes a
 * message on row 23, and the prompt only beeps.
 */
#include "core/console/dates.h"

#include "core/records/day_number.h"
#include "tests/editor/editor_fixture.h"

namespace console {
namespace {
using records::dayNumber;
using records::isLeapYear;

// Whole years since 1970 count 365.25 days with the fraction dropped. For 730101 that is 3 x
// 365.25 = 1095.75, so 1095, the same number as 721231 (730 + 365). Year 69 is 99 years on: 36159
// + 364 = 36523.
TEST(DayNumber, CountsDaysWithTheQuarterDayYear) {
  struct Case {
    const char* yymmdd;
    long day;
  } cases[] = {
      {"700101", 0},     {"720301", 790},   {"721231", 1095}, {"730101", 1095},
      {"000101", 10957}, {"691231", 36523}, {"700301", 59},   {"720229", 789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yymmdd);
    EXPECT_EQ(dayNumber(c.yymmdd), c.day);
  }
  // Year 00 is a leap year, so 29 February has a number of its own just before 1 March.
  EXPECT_EQ(dayNumber("000301") - dayNumber("000229"), 1);
}

// Month 13 adds no days and day 1 adds none, which leaves 0 for year 70. A blank year reads as 00.
TEST(DayNumber, OutOfRangeMonthAddsNothing) {
  EXPECT_EQ(dayNumber("701301"), 0);
  EXPECT_EQ(dayNumber("  0101"), dayNumber("000101"));
}

// These forms take MMDDYY, while dayNumber takes YYMMDD; sortingDate turns the first into the
// second.
TEST(DateForms, SplitDisplaySortAndWindow) {
  DateParts parts = splitDate("022988");
  EXPECT_EQ(parts.mm, "02");
  EXPECT_EQ(parts.dd, "29");
  EXPECT_EQ(parts.yy, "88");
  EXPECT_EQ(displayDate("123199"), "12/31/99");
  EXPECT_EQ(sortingDate("123199"), "991231");
  // The century turns at 70: 69 is 2069 and 70 is 1970.
  EXPECT_EQ(fullYear(69), 2069);
  EXPECT_EQ(fullYear(70), 1970);
  EXPECT_EQ(fullYear(0), 2000);
  EXPECT_TRUE(isLeapYear(0));
  EXPECT_FALSE(isLeapYear(87));
  // February allows 29 whatever the year, so an editor can refuse 29 February only once the year
  // is known.
  EXPECT_EQ(largestDay(2), 29);
  EXPECT_EQ(largestDay(4), 30);
  EXPECT_EQ(largestDay(12), 31);
}

// Positions are row x 100 + column, the column from 0. The date covers eight columns from here:
// month at +0, day at +3, year at +6.
constexpr int kDatePos = 713;
constexpr int kMessagePos = 2330;

class DateFieldTest : public EditorFixture {
 protected:
  // The value is six digits in MMDDYY order, so the width is 6 although the slashes make it 8 on
  // the screen.
  EditRequest dateRequest(const char* value) {
    return EditRequest{.position = kDatePos, .type = "M", .width = 6, .value = value};
  }
  // A new request goes into each run because an edit resets the options in the one it is given.
  EditResult edit(const char* value, const std::string& keys) {
    EditRequest request = dateRequest(value);
    return withKeys(keys, [&] { return editDateField(frame_, request); });
  }
  void editUntilKeysRunOut(const char* value, const std::string& keys) {
    EditRequest request = dateRequest(value);
    untilKeysRunOut(keys, [&] { editDateField(frame_, request); });
  }
};

// Day 29 passes while the year is open; Enter on year 87 then refuses the date and puts the cursor
// back on the day.
TEST_F(DateFieldTest, TwentyNinthFebruaryOfANonLeapYearIsRefusedAtTheDay) {
  editUntilKeysRunOut("010187", "022987{ENTER}");
  EXPECT_EQ(at(kMessagePos, 12), "INVALID DATE");
  EXPECT_EQ(colourAt(kMessagePos), kHighlight);
  EXPECT_EQ(cursorPos(), kDatePos + 3);
  EXPECT_EQ(screen_.beeps(), 1);
}

// After the refusal 28 replaces the day and the cursor moves to the year, where Enter keeps the 87
// typed before.
TEST_F(DateFieldTest, RefusedDayCorrectedClearsTheMessage) {
  EditResult result = edit("010187", "022987{ENTER}28{ENTER}");
  EXPECT_EQ(result.text, "022887");
  EXPECT_EQ(result.ending, EditEnding::EndEnter);
  EXPECT_EQ(at(kMessagePos, 30), std::string(30, ' '));
  EXPECT_EQ(at(kDatePos, 8), "02/28/87");
}

TEST_F(DateFieldTest, LeapYearsAcceptTheTwentyNinth) {
  EXPECT_EQ(edit("010187", "022988{ENTER}").text, "022988");
  EXPECT_EQ(edit("010187", "022900{ENTER}").text, "022900");
  EXPECT_EQ(screen_.beeps(), 0);
}

// April has 30 days in any year, so 31 is refused as soon as its second digit is typed.
TEST_F(DateFieldTest, ThirtyFirstOfAShortMonthIsRefusedAtTheDay) {
  editUntilKeysRunOut("010190", "0431");
  EXPECT_EQ(at(kMessagePos, 12), "INVALID DATE");
  EXPECT_EQ(cursorPos(), kDatePos + 3);
  EXPECT_EQ(at(kDatePos, 5), "04/31");
}

// The refused 31 stays in the field. Enter on the month would otherwise accept the whole date, but
// here it leads back to the day.
TEST_F(DateFieldTest, RefusedDayStaysRefusedAfterGoingBackToTheMonth) {
  editUntilKeysRunOut("010190", "0431{LEFT}{ENTER}");
  EXPECT_EQ(at(kMessagePos, 12), "INVALID DATE");
  EXPECT_EQ(cursorPos(), kDatePos + 3);
  EXPECT_EQ(edit("010190", "0431{LEFT}{ENTER}30{ENTER}").text, "043090");
}

// With no start value the year still reads YY after 0101, so Enter there is refused at the year.
TEST_F(DateFieldTest, PlaceholderLeftInADayOrYearIsRefused) {
  editUntilKeysRunOut("", "0101{ENTER}");
  EXPECT_EQ(at(kMessagePos, 12), "INVALID DATE");
  EXPECT_EQ(cursorPos(), kDatePos + 6);
  EXPECT_EQ(edit("", "0101{ENTER}90{ENTER}").text, "010190");
  // "1D": the day's first digit typed over the placeholder, then moved past the second.
  EXPECT_EQ(edit("",
                 "01"
                 "1{RIGHT}"
                 "05"
                 "90{ENTER}")
                .text,
            "010590");
}

TEST_F(DateFieldTest, EmptyDateShowsThePlaceholderAndEnterIsRefused) {
  editUntilKeysRunOut("", "{ENTER}");
  EXPECT_EQ(at(kDatePos, 8), "MM/DD/YY");
  EXPECT_EQ(colourAt(kDatePos + 2), kNormal);
  EXPECT_EQ(at(kMessagePos, 12), "INVALID DATE");
  EXPECT_EQ(cursorPos(), kDatePos);
  EXPECT_EQ(screen_.beeps(), 1);
}

// 13 is refused at once and the month is typed again as 03; Enter on the year keeps the 90 of the
// start value.
TEST_F(DateFieldTest, MonthOutOfRangeIsRefused) {
  EditResult result = edit("010190",
                           "13"
                           "0315{ENTER}");
  EXPECT_EQ(result.text, "031590");
  EXPECT_EQ(screen_.beeps(), 1);
}

// Enter on the month accepts the whole date without a stop at the day or year.
TEST_F(DateFieldTest, EnterOnTheMonthKeepsTheDate) {
  EditResult result = edit("123199", "{ENTER}");
  EXPECT_EQ(result.text, "123199");
  EXPECT_EQ(result.ending, EditEnding::EndEnter);
}

TEST_F(DateFieldTest, MovingLeftGoesBackAPart) {
  // From the year to the day, from the day to the month, then out of the field.
  EditResult result = edit("010190", "0203{LEFT}{LEFT}{LEFT}");
  // Leaving to the left drops what was typed: 02 and 03 are gone and the start value comes back.
  EXPECT_EQ(result.ending, EditEnding::EndLeftPastStart);
  EXPECT_EQ(result.text, "010190");
  EXPECT_EQ(edit("010190", "0203{LEFT}04{ENTER}").text, "020490");
}

TEST_F(DateFieldTest, EscapeAndNavigationApplyToTheMonthOnly) {
  EditRequest request = dateRequest("010190");
  request.allowEscape = true;
  EditResult result = withKeys("{ESC}", [&] { return editDateField(frame_, request); });
  EXPECT_EQ(result.ending, EditEnding::EndEscape);
  EXPECT_EQ(result.text, "010190");
  EXPECT_EQ(frame_.escapeRequested, 1);
  EXPECT_FALSE(request.allowEscape);

  request = dateRequest("010190");
  request.allowNavigation = true;
  // 01 moves on to the day, where F4 only beeps. The first Enter then goes to the year and the
  // second ends the edit.
  result = withKeys("01{F4}{ENTER}{ENTER}", [&] { return editDateField(frame_, request); });
  EXPECT_EQ(result.ending, EditEnding::EndEnter);
  EXPECT_EQ(screen_.beeps(), 1);
  request = dateRequest("010190");
  request.allowNavigation = true;
  EXPECT_EQ(withKeys("{F3}", [&] { return editDateField(frame_, request); }).ending,
            EditEnding::EndBackUp);
}

TEST_F(DateFieldTest, DisplayOnlyWritesTheDate) {
  EditRequest request = dateRequest("070486");
  // No keys are fed, so the call has to draw the date and return without reading one.
  EditResult result = editDateField(frame_, request, /*displayOnly=*/true);
  EXPECT_EQ(result.text, "070486");
  EXPECT_EQ(at(kDatePos, 8), "07/04/86");
  EXPECT_EQ(colourAt(kDatePos), kHighlight);
  EXPECT_EQ(colourAt(kDatePos + 2), kNormal);
}

TEST_F(DateFieldTest, FieldEditorHandsDatesToTheDateField) {
  EditRequest request = dateRequest("010190");
  EditResult result = withKeys(
      "0704"
      "86{ENTER}",
      [&] { return editField(frame_, request); });
  EXPECT_EQ(result.text, "070486");
}

constexpr int kPromptPos = 1216;

class ReportDateTest : public EditorFixture {
 protected:
  // The prompt changes date in place, so a test that goes on with the same variable starts from
  // the earlier result.
  ReportDateResult edit(DateParts& date, const std::string& keys, bool allowEscape = false) {
    return withKeys(keys, [&] { return editReportDate(frame_, kPromptPos, date, allowEscape); });
  }
};

// In a year without 29 February the prompt sets the day to 28 itself, beeps once and goes back to
// the month. A second Enter there accepts 02/28/91.
TEST_F(ReportDateTest, TwentyNinthFebruaryBecomesTheTwentyEighthAndStartsAgain) {
  DateParts date{"01", "01", "91"};
  untilKeysRunOut("022991{ENTER}", [&] { editReportDate(frame_, kPromptPos, date); });
  EXPECT_EQ(at(kPromptPos, 8), "02/28/91");
  EXPECT_EQ(cursorPos(), kPromptPos);
  EXPECT_EQ(screen_.beeps(), 1);
  EXPECT_EQ(screen_.rowText(23), std::string(80, ' '));

  DateParts again{"01", "01", "91"};
  ReportDateResult result = edit(again, "022991{ENTER}{ENTER}");
  EXPECT_EQ(result.display, "02/28/91");
  EXPECT_EQ(again.dd, "28");
}

TEST_F(ReportDateTest, LeapYearsKeepTheTwentyNinth) {
  DateParts date{"01", "01", "91"};
  EXPECT_EQ(edit(date, "022900{ENTER}").display, "02/29/00");
  EXPECT_EQ(screen_.beeps(), 0);
}

// One beep is for month 13 and one for 31 April; the parts typed next replace them.
TEST_F(ReportDateTest, RefusalsAreBellsOnly) {
  DateParts date{"01", "01", "90"};
  ReportDateResult result = edit(date,
                                 "13"
                                 "0431"
                                 "30"
                                 "90{ENTER}");
  EXPECT_EQ(result.display, "04/30/90");
  EXPECT_EQ(screen_.beeps(), 2);
  EXPECT_EQ(screen_.rowText(23), std::string(80, ' '));
  EXPECT_EQ(date.mm, "04");
  EXPECT_EQ(date.yy, "90");
}

TEST_F(ReportDateTest, RefusedDayStaysRefusedAfterGoingBackToTheMonth) {
  DateParts date{"01", "01", "90"};
  ReportDateResult result = edit(date, "0431{LEFT}{ENTER}30{ENTER}");
  EXPECT_EQ(result.display, "04/30/90");
  // The 31 beeps when typed and again when Enter on the month finds it still there.
  EXPECT_EQ(screen_.beeps(), 2);
  // The escape key on the month still leaves at once; the caller acts on the ending.
  DateParts left{"01", "01", "90"};
  EXPECT_EQ(edit(left, "0431{LEFT}{ESC}", /*allowEscape=*/true).ending, EditEnding::EndEscape);
}

TEST_F(ReportDateTest, LeavingTheMonthEndsThePromptWithItsEnding) {
  DateParts date{"03", "15", "92"};
  ReportDateResult result = edit(date, "{ENTER}");
  EXPECT_EQ(result.display, "03/15/92");
  EXPECT_EQ(result.ending, EditEnding::EndEnter);
  EXPECT_EQ(edit(date, "{LEFT}").ending, EditEnding::EndLeftPastStart);
  result = edit(date, "{ESC}", /*allowEscape=*/true);
  EXPECT_EQ(result.ending, EditEnding::EndEscape);
  EXPECT_EQ(result.display, "03/15/92");
}

}  // namespace
}  // namespace console
