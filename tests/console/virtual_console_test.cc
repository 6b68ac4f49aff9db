/*
 * Checks the in-memory 80 x 25 screen without a terminal: each test builds its own console, writes
 * or feeds keys, then reads back cells, colours, cursor and key queue. Rows and columns count from
 * 1, while substr on a row's text counts from 0.
 */
#include "core/console/virtual_console.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// From column 78, A to C fill columns 78 to 80 and D wraps to row 5 - 1 = 4, leaving the cursor at
// column 2.
TEST(VirtualConsole, WritesAdvanceWrapAndKeepColours) {
  VirtualConsole screen;
  screen.moveTo(3, 78);
  screen.setColour(15);
  screen.write("ABCD");
  EXPECT_EQ(screen.rowText(3).substr(77), "ABC");
  EXPECT_EQ(screen.rowText(4).substr(0, 2), "D ");
  EXPECT_EQ(screen.colourAt(3, 79), 15);
  EXPECT_EQ(screen.colourAt(3, 76), 7);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 2);
}

// Filling the cell at 25, 80 scrolls at once, so Z is already on row 24 and LAST on row 23.
TEST(VirtualConsole, ScrollsAtTheBottom) {
  VirtualConsole screen;
  screen.moveTo(1, 1);
  screen.write("TOP");
  screen.moveTo(25, 1);
  screen.write("LAST");
  screen.newLine();
  EXPECT_EQ(screen.rowText(1).substr(0, 3), "   ");
  EXPECT_EQ(screen.rowText(24).substr(0, 4), "LAST");
  EXPECT_EQ(screen.rowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow(), 25);
  screen.moveTo(25, 80);
  screen.write("Z");
  EXPECT_EQ(screen.rowText(24).substr(79), "Z");
  EXPECT_EQ(screen.rowText(23).substr(0, 4), "LAST");
}

// The bell takes no column, so C lands at 12; \n keeps the column, so E follows D's column at 2.
TEST(VirtualConsole, BellIsCountedNotShownAndControlCodesMove) {
  VirtualConsole screen;
  screen.moveTo(5, 10);
  screen.write("AB\aC\rD\nE");
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_EQ(screen.rowText(5).substr(0, 12), "D        ABC");
  EXPECT_EQ(screen.rowText(6).substr(0, 2), " E");
  EXPECT_EQ(screen.charAt(5, 10), 'A');
}

TEST(VirtualConsole, GlyphsObeyNoControlCode) {
  VirtualConsole screen;
  screen.moveTo(5, 79);
  screen.writeGlyphs("\a\r\n\x1bZ");
  EXPECT_EQ(screen.beeps(), 0);
  EXPECT_EQ(screen.rowText(5).substr(78, 2), "\a\r");
  EXPECT_EQ(screen.rowText(6).substr(0, 3), "\n\x1bZ");
}

// Codes above 127 must come back unsigned: 0xC9 is 201, not -55.
TEST(VirtualConsole, BoxCodesStayTheProgramsOwn) {
  VirtualConsole screen;
  screen.write("\xC9\xCD\xBB");
  EXPECT_EQ(screen.charAt(1, 1), 201);
  EXPECT_EQ(screen.charAt(1, 3), 187);
}

TEST(VirtualConsole, ClearBlanksAndHomes) {
  VirtualConsole screen;
  screen.moveTo(10, 10);
  screen.write("X");
  screen.setColour(2);
  screen.clear();
  EXPECT_EQ(screen.rowText(10), std::string(80, ' '));
  EXPECT_EQ(screen.colourAt(10, 10), 2);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // Each of the 25 rows dumps as 80 cells plus one more character.
  EXPECT_EQ(screen.dump().size(), 25u * 81u);
}

TEST(VirtualConsole, ScriptKeysAreReadOnlyWhenWaitedFor) {
  VirtualConsole screen;
  screen.feedKeys("a{F2}");
  screen.typeAhead("z");
  // Polling sees only the typed-ahead z; script keys wait for readKey, which throws once they run
  // out.
  EXPECT_EQ(screen.pollKey(), (Key{'z', 0}));
  EXPECT_FALSE(screen.pollKey().has_value());
  EXPECT_EQ(screen.readKey(), (Key{'a', 0}));
  EXPECT_EQ(screen.restOfKeys(), "{EXT 60}");
  EXPECT_EQ(screen.readKey(), (Key{0, 60}));
  EXPECT_THROW(screen.readKey(), KeysExhausted);
}

TEST(VirtualConsole, CursorStateIsKept) {
  VirtualConsole screen;
  screen.showCursor(false);
  screen.setCursorShape(CursorShape::kBlock);
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorShape(), CursorShape::kBlock);
}

}  // namespace
}  // namespace console
