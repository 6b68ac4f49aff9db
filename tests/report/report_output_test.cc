#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/console/handover_values.h"
#include "core/report/number_fill.h"
#include "core/report/number_text.h"
#include "core/report/report_channel.h"
#include "core/report/report_sink.h"
#include "tests/report/report_fixture.h"

namespace report {
namespace {

constexpr int kTopLines = 47;
constexpr int kWideCodes = 48;
constexpr int kNormalCodes = 49;
constexpr int kLeftMargin = 50;

using OutputTest = ReportFixture;

TEST_F(OutputTest, TextIsPlacedAtColumnsAndLinesEndWithCrLf) {
  toFile(false);
  sink_->openReportOutput();
  sink_->writeText(1, "HEAD");
  sink_->endLine();
  sink_->writeText(5, "AB");
  sink_->writeText(7, "CD");  // straight after, no blank
  sink_->writeText(3, "X");   // behind the position: column 3 of the next line, not counted
  sink_->writeText(0, "Z");   // below 1: column 1, again on the next line
  sink_->endLine();
  EXPECT_EQ(sink_->lineCount(), 2);
  EXPECT_EQ(reportBytes(), "HEAD\r\n    ABCD\r\n  X\r\nZ\r\n");
}

TEST_F(OutputTest, NumbersAreRightAlignedAndOverflowToALineOfTheirOwn) {
  struct Case {
    int column;
    double value;
    double format;
    const char* bytes;  // after "X" at column 1; the line is ended afterwards
    int lines;          // lines ended by the number and the end of the line
  } cases[] = {
      {2, 1234567, 11.2, "X   12345.67\r\n", 1},
      {2, -5, 11.2, "X      -0.05\r\n", 1},
      {2, 0, 5.2, "X 0.00\r\n", 1},
      {2, 0, 3.0, "X  0\r\n", 1},
      {2, 7.5, 4.0, "X   8\r\n", 1},             // rounded half up
      {2, -7.5, 4.0, "X  -7\r\n", 1},            // whole part of v + 0.5
      {2, 12345, 7.2, "X 123.45\r\n", 1},        // needs 6 of 7 places
      {2, 123456, 7.2, "X\r\n 1234.56\r\n", 2},  // fills its field: next line, same columns
      {2, -12345, 7.2, "X\r\n -123.45\r\n", 2},
      {4, 12345678, 7.2, "X\r\n 123456.78\r\n", 2},  // 9 places: two columns further left
      {2, 12345678, 7.2, "X\r\n123456.78\r\n", 2},   // column raised to 1
      {2, 99, 2.0, "X\r\n 99\r\n", 2},
      {2, 99999, 7.2, "X 999.99\r\n", 1},  // the largest that fits, the smallest that fills
      {2, 100000, 7.2, "X\r\n 1000.00\r\n", 2},
      {2, -9999, 7.2, "X -99.99\r\n", 1},
      {2, -10000, 7.2, "X\r\n -100.00\r\n", 2},
      {2, 9, 2.0, "X 9\r\n", 1},
      {2, 999999, 9.2, "X  9999.99\r\n", 1},  // one digit less, one more
      {2, 1000000, 9.2, "X 10000.00\r\n", 1},
      {2, 7, 6.3, "X 0.007\r\n", 1},
      {2, 12345, 8.1, "X  1234.5\r\n", 1},
      {2, 4294967295.0, 13.2, "X  42949672.95\r\n", 1},   // the largest 32-bit magnitude
      {2, -4294967296.0, 13.2, "X -42949672.96\r\n", 1},  // the smallest beyond it
      {2, 1234567890123.0, 12.0, "X\r\n1234567890123\r\n", 2},
      {2, 1e19, 21.0, "X  9000000000000000000\r\n", 1},  // beyond the limit
      {2, -1e300, 21.0, "X -9000000000000000000\r\n", 1},
      {2, std::nan(""), 21.0, "X -9000000000000000000\r\n", 1},  // no number at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " as " + std::to_string(c.format));
    SetUp();
    toFile(false);
    sink_->openReportOutput();
    sink_->writeText(1, "X");
    sink_->writeNumber(c.column, c.value, c.format);
    sink_->endLine();
    EXPECT_EQ(sink_->lineCount(), c.lines);
    // What the reports count before printing it agrees.
    EXPECT_EQ(1 + report::numberExtraLines(c.value, c.format), c.lines);
    EXPECT_EQ(reportBytes(), c.bytes);
    TearDown();
  }
}

// The page count's quick answer (from the magnitude alone) agrees with the length of the number
// as written on both sides of every bound: around each power of ten, for both signs, at the
// rounding half, and for a value that is no number.
TEST(NumberFill, TheQuickAnswerAgreesWithTheWrittenLengthAroundEveryBound) {
  for (double format : {7.2, 10.2, 11.2, 3.2, 4.2, 5.0, 6.1, 12.0}) {
    std::vector<double> values = {0, 0.49, 0.5, -0.5, std::numeric_limits<double>::quiet_NaN()};
    for (int e = 0; e <= 13; ++e) {
      const double p = std::pow(10.0, e);
      for (double d : {-2.0, -1.5, -1.0, -0.6, -0.5, -0.4, 0.0, 0.4, 0.5, 1.0}) {
        values.push_back(p + d);
        values.push_back(-(p + d));
      }
    }
    for (double v : values) {
      const NumberText n = numberText(v, format);
      EXPECT_EQ(numberExtraLines(v, format), numberLength(n) >= n.width ? 1 : 0)
          << v << " in " << format;
    }
  }
}

TEST_F(OutputTest, TextAfterAnOverflowFollowsTheNumberOnItsLine) {
  toFile(false);
  sink_->openReportOutput();
  sink_->writeText(1, "TOTAL");
  sink_->writeNumber(10, 123456, 7.2);
  sink_->writeText(20, "*");
  sink_->endLine();
  EXPECT_EQ(reportBytes(), "TOTAL\r\n         1234.56   *\r\n");
}

// Lines of texts and numbers at every distance from the block's end, pieces more than the
// channel takes at once among them (a long text, a wide gap), against the same lines laid out
// plainly: text at its column after blanks, the next line when the column lies behind, a number
// right-aligned with its decimals, on a line of its own when it fills its field.
TEST_F(OutputTest, LinesAcrossManyBlocksArriveAsLaidOut) {
  std::string expected;
  size_t position = 1;
  const auto put = [&](int column, const std::string& text) {
    if (position > static_cast<size_t>(column)) {
      expected += "\r\n";
      position = 1;
    }
    expected += std::string(static_cast<size_t>(column) - position, ' ') + text;
    position = static_cast<size_t>(column) + text.size();
  };
  toFile("N");
  sink_->openReportOutput();
  uint32_t seed = 12345;
  const auto next = [&](uint32_t below) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 8) % below;
  };
  while (expected.size() < 3 * kChannelBlock) {
    const int column = 1 + static_cast<int>(next(next(50) == 0 ? 400 : 90));
    switch (next(4)) {
      case 0: {
        const std::string text(next(20) == 0 ? 300 + next(200) : next(40), "ABCDEFGHIJ"[next(10)]);
        sink_->writeText(column, text);
        put(column, text);
        break;
      }
      case 1:
      case 2: {
        const int width = 1 + static_cast<int>(next(22));
        const int decimals = static_cast<int>(next(4));
        // Magnitudes of every length up to 13 digits, past 32 bits.
        const int64_t magnitude = static_cast<int64_t>(next(1u << 24)) << next(20) >> next(24);
        const int64_t value = next(2) == 0 ? magnitude : -magnitude;
        sink_->writeNumber(column, static_cast<double>(value), width + decimals / 10.0);
        int64_t scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        std::string number = std::to_string(magnitude / scale);
        if (decimals > 0) {
          const std::string fraction = std::to_string(magnitude % scale);
          number +=
              "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
        }
        if (value < 0) number.insert(0, "-");
        const int length = static_cast<int>(number.size());
        if (length >= width) {
          expected += "\r\n";
          position = 1;
          put(std::max(1, column + width - length), number);
        } else {
          put(column, std::string(static_cast<size_t>(width - length), ' ') + number);
        }
        break;
      }
      default:
        sink_->endLine();
        expected += "\r\n";
        position = 1;
    }
  }
  EXPECT_EQ(reportBytes(), expected);
}

// A file paged as the printer: printer codes, then the top margin, then the heading, every
// column moved right by the left margin; form feeds between pages and at the end of a group.
TEST_F(OutputTest, FormFeedFilePagesAsThePrinter) {
  setValue(kTopLines, "2");
  setValue(kNormalCodes, "\x1b@");
  setValue(kWideCodes, "\x1bW");
  setValue(kLeftMargin, "5");
  toFile(true);
  sink_->openReportOutput();
  sink_->setPageLength(56);
  sink_->startGroup();
  EXPECT_TRUE(sink_->pageFull(1));
  sink_->startPage();
  EXPECT_EQ(sink_->lineCount(), 0);
  EXPECT_EQ(sink_->pageNumber(), 1);
  sink_->writeText(1, "PAGE 1");
  sink_->writeNumber(8, 5, 3.0);
  sink_->endLine();
  sink_->setRightMargin(131);
  sink_->startPage();
  EXPECT_EQ(sink_->lineCount(), 0);
  sink_->writeText(1, "PAGE 2");
  sink_->endLine();
  sink_->ejectPage();
  EXPECT_EQ(reportBytes(),
            "\x1b@\r\n\r\n     PAGE 1   5\r\n"
            "\f\x1bW\r\n\r\n     PAGE 2\r\n"
            "\f\x1b@");
}

TEST_F(OutputTest, RestartedNumberingStillFeedsTheFormAndEjectWaitsForAPage) {
  toFile(true);
  sink_->openReportOutput();
  sink_->ejectPage();  // no page printed yet: nothing
  sink_->startPage();
  sink_->writeText(1, "A");
  sink_->startPage(true);
  EXPECT_EQ(sink_->pageNumber(), 1);
  EXPECT_EQ(reportBytes(), "A\f");
}

TEST_F(OutputTest, HeadingsOffSendNoFormFeedNoCodeAndNeverPause) {
  setValue(kNormalCodes, "\x1b@");
  setValue(kTopLines, "3");
  toFile(true, false, false, "S");
  sink_->openReportOutput();
  for (int page = 1; page <= 3; ++page) {
    sink_->startPage();  // a pause would wait for a key the script does not have
    EXPECT_EQ(sink_->pageNumber(), page);
    EXPECT_EQ(sink_->lineCount(), 0);
    sink_->writeText(1, "L" + std::to_string(page));
    sink_->endLine();
  }
  sink_->ejectPage();
  EXPECT_EQ(reportBytes(), "L1\r\nL2\r\nL3\r\n");
}

TEST_F(OutputTest, MarginAppliesOnTheScreenOnlyWithFormFeeds) {
  setValue(kLeftMargin, "5");
  toFile(true, true);
  sink_->openReportOutput();
  screen_.moveTo(3, 1);
  sink_->writeText(1, "ABC");
  sink_->sendControl("\x1bX");  // never on the screen: the screen line is ended instead
  sink_->writeText(1, "DEF");
  EXPECT_EQ(at(300, 8), "     ABC");
  EXPECT_EQ(at(400, 8), "     DEF");
  EXPECT_EQ(reportBytes(), "     ABC\x1bX\r\n     DEF");  // the file line goes on

  toFile(false, true);
  sink_->openReportOutput();
  screen_.moveTo(6, 1);
  sink_->writeText(1, "GHI");
  EXPECT_EQ(at(600, 3), "GHI");
  EXPECT_EQ(reportBytes(), "GHI");

  // A margin below 0 in the hand-over file is none: text stays on its line at its column.
  setValue(kLeftMargin, "-5");
  toFile("Y");
  sink_->openReportOutput();
  sink_->writeText(1, "JKL");
  sink_->writeNumber(4, 5, 3.0);
  EXPECT_EQ(reportBytes(), "JKL  5");
}

// A text of the data files with control bytes: a report file keeps its bytes as stored; the
// printer, which would act on them, gets blanks in their place, while the report's own form
// feeds, line ends and printer codes go as they are; the screen shows their glyphs, no beep.
TEST_F(OutputTest, ControlBytesOfStoredTextsReachNoPrinterOrScreen) {
  const std::string stored = "A\x1b[2J\aB\rC\x7f";
  toFile(true, true);
  sink_->openReportOutput();
  screen_.moveTo(10, 1);
  sink_->sendControl(
      "\x1b"
      "E");
  screen_.moveTo(10, 1);
  sink_->writeText(1, stored);
  sink_->endLine();
  EXPECT_EQ(at(1000, 12), stored + "  ");
  EXPECT_EQ(screen_.beeps(), 0);
  EXPECT_EQ(reportBytes(),
            "\x1b"
            "EA\x1b[2J\aB\rC\x7f\r\n");

  setValue(45, dir_ + "PRINTER.OUT");
  ReportAnswers answers = sink_->answers();
  answers.reportDestination = "P";
  sink_->setAnswers(answers);
  sink_->openReportOutput();
  sink_->sendControl(
      "\x1b"
      "E");
  sink_->writeText(1, stored);
  sink_->endLine();
  sink_->closeReportOutput();
  EXPECT_EQ(contents("PRINTER.OUT"),
            "\x1b"
            "EA [2J B C \r\n");
}

TEST_F(OutputTest, ScreenOnlyReportWritesNoFile) {
  ReportAnswers answers = sink_->answers();
  answers.displayWhilePrinting = true;
  sink_->setAnswers(answers);
  sink_->openReportOutput();
  screen_.moveTo(10, 1);
  frame_->write("...SEARCHING FILE...");
  sink_->writeText(1, "CLIENT");  // the screen's position counts: next line
  sink_->writeText(10, "X");
  sink_->endLine();
  sink_->writeText(3, "Y");
  EXPECT_EQ(at(1100, 11), "CLIENT   X ");
  EXPECT_EQ(at(1200, 3), "  Y");
  sink_->endLine();
  sink_->writeText(1, std::string(80, '='));  // a full row: its line end adds no empty row
  sink_->endLine();
  sink_->writeText(1, "NEXT");
  EXPECT_EQ(at(1400, 4), "NEXT");
  sink_->closeReportOutput();
  EXPECT_TRUE(names().empty());
}

TEST_F(OutputTest, SinglePagesOnTheScreenPauseUnderTheLastLine) {
  ReportAnswers answers = sink_->answers();
  answers.displayWhilePrinting = true;
  answers.pageMode = "S";
  sink_->setAnswers(answers);
  screen_.moveTo(5, 1);
  sink_->writeText(1, "LAST LINE");
  sink_->endLine();
  std::string pause;
  screen_.setKeyWaitObserver([&](const console::VirtualConsole& s) { pause = s.rowText(6); });
  feed("x");
  sink_->startPage();
  EXPECT_EQ(pause.substr(0, 27), std::string(kAnyKeyText));
  EXPECT_EQ(screen_.colourAt(6, 1), kHighlight);
  EXPECT_EQ(frame_->escapeRequested, 0);
  EXPECT_EQ(sink_->pageNumber(), 1);
  EXPECT_EQ(screen_.cursorRow(), 7);  // the empty line between pages
}

TEST_F(OutputTest, SinglePagesOnThePrinterAskForANewPageAtRowTwenty) {
  ReportAnswers answers = sink_->answers();
  answers.reportDestination = "P";
  answers.pageMode = "S";
  sink_->setAnswers(answers);
  std::string row20;
  screen_.setKeyWaitObserver([&](const console::VirtualConsole& s) { row20 = s.rowText(20); });
  feed("x");
  sink_->startPage();
  EXPECT_EQ(row20.substr(0, 32), std::string(kNewPageText));
  EXPECT_EQ(at(2000, 35), std::string(35, ' '));
  EXPECT_EQ(at(1830, 20), "...READY TO PRINT...");
  EXPECT_EQ(colourAt(1830), kHighlight);

  feed("{ESC}");  // escape at the pause: no page is started
  sink_->startPage();
  EXPECT_EQ(frame_->escapeRequested, 1);
  EXPECT_EQ(sink_->pageNumber(), 1);
}

TEST_F(OutputTest, EscapePausesAndASecondEscapeStops) {
  struct Case {
    const char* typed;  // typed while the report runs
    const char* atPause;
    int stopped;
  } cases[] = {
      {"ab", "", 0},  // other keys are dropped, no pause
      {"a{ESC}", "x", 0},
      {"{ESC}", "{ESC}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen_.typeAhead(c.typed);
    feed(c.atPause);
    frame_->escapeRequested = 1;  // cleared by every look
    sink_->checkReportEscape();
    EXPECT_EQ(frame_->escapeRequested, c.stopped);
    EXPECT_EQ(screen_.keysRemaining(), 0u);
  }
  // The pause of a report not shown on the screen prompts on row 22.
  std::string row22;
  screen_.setKeyWaitObserver([&](const console::VirtualConsole& s) { row22 = s.rowText(22); });
  screen_.typeAhead("{ESC}");
  feed("x");
  sink_->checkReportEscape();
  EXPECT_EQ(row22.substr(0, 27), std::string(kAnyKeyText));
}

TEST_F(OutputTest, AStopBeforeAPageSendsNothing) {
  toFile(true);
  sink_->openReportOutput();
  sink_->startPage();
  sink_->writeText(1, "A");
  screen_.typeAhead("{ESC}");
  feed("{ESC}");
  sink_->startPage();
  EXPECT_EQ(frame_->escapeRequested, 1);
  EXPECT_EQ(sink_->pageNumber(), 1);
  EXPECT_EQ(reportBytes(), "A");
}

TEST_F(OutputTest, FinishWaitsUnderTheReportOrOnRowTwentyTwo) {
  ReportAnswers answers = sink_->answers();
  answers.displayWhilePrinting = true;
  sink_->setAnswers(answers);
  screen_.moveTo(8, 1);
  std::string row9;
  screen_.setKeyWaitObserver([&](const console::VirtualConsole& s) { row9 = s.rowText(9); });
  feed("x");
  sink_->finishReport();
  EXPECT_EQ(row9.substr(0, 27), std::string(kAnyKeyText));
  EXPECT_EQ(at(900, 27), std::string(27, ' '));  // the screen is cleared after the key

  answers.reportDestination = "P";
  answers.displayWhilePrinting = false;
  sink_->setAnswers(answers);
  std::string row22;
  screen_.setKeyWaitObserver([&](const console::VirtualConsole& s) { row22 = s.rowText(22); });
  feed("x");
  sink_->finishReport();
  EXPECT_EQ(row22.substr(0, 27), std::string(kAnyKeyText));

  frame_->escapeRequested = 1;  // a stopped report: cleared without a wait
  sink_->finishReport();
  EXPECT_EQ(screen_.keysRemaining(), 0u);
}

TEST_F(OutputTest, EscapeAtTheFinalWaitReturnsToTheMenu) {
  feed("{ESC}");
  EXPECT_THROW(sink_->finishReport(), console::ProgramEnd);
}

}  // namespace
}  // namespace report
