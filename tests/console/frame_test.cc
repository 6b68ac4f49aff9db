/*
 * Exercises the frame a program runs in: the values it derives from hand-over entries, cursor and
 * colour control, the wait for a key, and the two ways a program ends. A Frame is joined to a
 * VirtualConsole, and what it did is read back from the console's rows, colours and remaining
 * keys. Entries behind derived values are set before the Frame is built, while the screen colour
 * is changed through the frame's own values. Leaving a program shows up as a thrown ProgramEnd.
 */
#include "core/console/frame.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/console/virtual_console.h"

namespace console {
namespace {

HandoverValues values() {
  return HandoverValues::standaloneDefaults("/nonexistent/");
}

TEST(FrameValues, StationSuffixAndReportFile) {
  // The suffix is the station's last two digits, padded with a zero: 123 gives "23" and 7 gives
  // "07".
  struct Case {
    int station;
    const char* suffix;
  } cases[] = {{7, "07"}, {42, "42"}, {123, "23"}, {0, "00"}, {99, "99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    EXPECT_EQ(stationSuffixFor(c.station), c.suffix);
  }
  VirtualConsole screen;
  HandoverValues v = values();
  v.setText(1, "7");
  Frame frame(screen, v);
  EXPECT_EQ(frame.stationSuffix(), "07");
  EXPECT_EQ(frame.defaultReportFile(), "REPORT07.TXT");
}

TEST(FrameValues, NumberLayouts) {
  // The whole part of the format is the width and the digit after the point the decimals. The
  // point itself takes a place when there are decimals: 12.4 leaves 12 - 4 - 1 = 7 digits before
  // it, while 8.0 leaves all 8.
  struct Case {
    double format;
    int width, decimals, before;
  } cases[] = {{8.0, 8, 0, 8}, {12.4, 12, 4, 7}, {10.3, 10, 3, 6}, {6.2, 6, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ClientNumberLayout layout = layoutFromFormat(c.format);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.decimals, c.decimals);
    EXPECT_EQ(layout.digitsBeforePoint, c.before);
  }
  VirtualConsole screen;
  HandoverValues v = values();
  v.setText(23, "12.4");
  v.setText(31, "10.3");
  Frame frame(screen, v);
  EXPECT_EQ(frame.clientNumberLayout().digitsBeforePoint, 7);
  EXPECT_EQ(frame.accountLayout().digitsBeforePoint, 6);
}

TEST(FrameValues, NetworkModeFromItsText) {
  // The text is read up to where its number ends and then rounded: "1.6" gives 2, a leading blank
  // is skipped, and text without a number gives 0.
  struct Case {
    const char* text;
    int mode;
  } cases[] = {{"", 0}, {"0", 0}, {"1", 1}, {" 2", 2}, {"1.6", 2}, {"N", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VirtualConsole screen;
    HandoverValues v = values();
    v.setText(3, c.text);
    EXPECT_EQ(Frame(screen, v).networkMode(), c.mode);
  }
}

TEST(FrameValues, DosPrefixesMapToThisMachine) {
  ::setenv("QX_DRIVE_Q", "/srv/q", 1);
  ::unsetenv("QX_DRIVE_Z");
  // The value of QX_DRIVE_Q takes the place of the drive, whatever the case of its letter, and
  // backslashes become slashes. Z has no variable, so its drive is simply dropped and the rest
  // kept as an absolute path.
  struct Case {
    const char* prefix;
    const char* full;
  } cases[] = {{"/data/", "/data/qkfee.dta"},           {"", "qkfee.dta"},
               {"Q:\\DATA\\", "/srv/q/DATA/qkfee.dta"}, {"q:DATA\\", "/srv/q/DATA/qkfee.dta"},
               {"Z:\\DATA\\", "/DATA/qkfee.dta"},       {"data\\", "data/qkfee.dta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    VirtualConsole screen;
    HandoverValues v = values();
    v.setText(21, c.prefix);
    Frame frame(screen, v);
    EXPECT_EQ(frame.dataFile("qkfee.dta"), c.full);
    EXPECT_EQ(frame.fileIn(c.prefix, "qkfee.dta"), c.full);
  }
  ::unsetenv("QX_DRIVE_Q");
}

class FrameScreen : public ::testing::Test {
 protected:
  FrameScreen() : frame_(screen_, values()) {}
  // Must stay declared before frame_, which is constructed on it: members are initialised in the
  // order of their declaration.
  VirtualConsole screen_;
  Frame frame_;
};

TEST_F(FrameScreen, PositionAndColours) {
  screen_.showCursor(false);
  // A position is row * 100 plus a column offset counted from 0, so 530 is row 5, column 31.
  frame_.positionCursor(530);
  EXPECT_EQ(screen_.cursorRow(), 5);
  EXPECT_EQ(screen_.cursorColumn(), 31);
  EXPECT_TRUE(screen_.cursorVisible());
  frame_.selectHighlight();
  EXPECT_EQ(screen_.colour(), 15);
  // Blinking adds 16 to the colour: 7 becomes 23 and 15 becomes 31.
  frame_.selectNormalBlink();
  EXPECT_EQ(screen_.colour(), 23);
  frame_.selectHighlightBlink();
  EXPECT_EQ(screen_.colour(), 31);
  // The line variants also move to column 1 of the next row, here from row 5 to 6 and then to 7.
  frame_.selectNormalLine();
  EXPECT_EQ(screen_.colour(), 7);
  EXPECT_EQ(screen_.cursorRow(), 6);
  EXPECT_EQ(screen_.cursorColumn(), 1);
  frame_.selectHighlightLine();
  EXPECT_EQ(screen_.cursorRow(), 7);
}

TEST_F(FrameScreen, ClearSelectsTheScreenColour) {
  frame_.handover().setText(10, "3");
  frame_.positionCursor(1010);
  frame_.write("X");
  frame_.clearScreen();
  EXPECT_EQ(screen_.rowText(10), std::string(80, ' '));
  EXPECT_EQ(screen_.cursorRow(), 1);
  EXPECT_EQ(screen_.cursorColumn(), 1);
  EXPECT_EQ(screen_.colour(), 3);
}

TEST_F(FrameScreen, WaitDiscardsTypedKeysAndIgnores31) {
  // The typed-ahead abc is thrown away when the wait starts. Both codes 31 are then passed over, x
  // ends the wait, and the blank and y are the 2 keys left.
  screen_.typeAhead("abc");
  screen_.feedKeys("{KEY 31}{KEY 31}x y");
  frame_.waitForAnyKey();
  EXPECT_EQ(screen_.keysRemaining(), 2u);
  EXPECT_EQ(frame_.escapeRequested, 0);
  EXPECT_EQ(screen_.rowText(22), std::string(80, ' '));
}

TEST_F(FrameScreen, WaitPromptsOnRow22WhenPrinting) {
  struct Case {
    const char* destination;
    const char* display;
    bool prompt;
  } cases[] = {{"P", "", true}, {"S", "N", true}, {"S", "Y", false}, {"", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.destination) + "/" + c.display);
    VirtualConsole screen;
    Frame frame(screen, values());
    frame.reportDestination = c.destination;
    frame.displayWhilePrinting = c.display;
    EXPECT_THROW(frame.waitForAnyKey(), KeysExhausted);  // stops in the wait, prompt shown
    EXPECT_EQ(screen.rowText(22).starts_with("DEPRESS ANY KEY TO CONTINUE"), c.prompt);
  }
}

TEST_F(FrameScreen, WaitPromptTextAndBlanking) {
  frame_.reportDestination = "P";
  // With no keys the wait throws and leaves the prompt standing. The second wait gets ESC, which
  // sets escapeRequested and blanks the row again.
  EXPECT_THROW(frame_.waitForAnyKey(), KeysExhausted);
  EXPECT_EQ(screen_.rowText(22).substr(0, 28), "DEPRESS ANY KEY TO CONTINUE ");
  EXPECT_EQ(screen_.colourAt(22, 1), 15);
  screen_.feedKeys("{ESC}");
  frame_.waitForAnyKey();
  EXPECT_EQ(frame_.escapeRequested, 1);
  EXPECT_EQ(screen_.rowText(22), std::string(80, ' '));
}

TEST_F(FrameScreen, ReturnToMenuShowsReloading) {
  frame_.write("SOMETHING");
  try {
    frame_.returnToMenu();
    // Reached only if returnToMenu comes back, which it must not do: it leaves by throwing.
    ADD_FAILURE();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, ProgramEnd::Kind::kMenu);
    EXPECT_EQ(end.program, "QXSUB");
    EXPECT_EQ(end.exitStatus, 0);
  }
  EXPECT_EQ(screen_.rowText(1), std::string(80, ' '));
  // Strings count from 0 and screen columns from 1, so index 29 is the column 30 checked for its
  // colour below.
  EXPECT_EQ(screen_.rowText(15).substr(29, 21), "...RELOADING MENU... ");
  EXPECT_EQ(screen_.colourAt(15, 30), 15);
}

TEST_F(FrameScreen, SiblingKeepsTheValues) {
  frame_.handover().setProgramOption(101);
  try {
    frame_.startSiblingProgram("qxedclnt");
    ADD_FAILURE();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, ProgramEnd::Kind::kSibling);
    EXPECT_EQ(end.program, "qxedclnt");
  }
  EXPECT_EQ(frame_.handover().programOption(), 101);
}

}  // namespace
}  // namespace console
