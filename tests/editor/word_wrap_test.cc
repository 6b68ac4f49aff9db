/*
 * Checks how words move between the lines of a block while one line is edited: down when the line
 * fills, up when deleting makes room. The request names the block and a line index, editField
 * changes the lines below through the block, and the tests compare the strings behind it with the
 * rows on the screen. The start offset and insert mode in a result have to be handed to the edit
 * of the next line for typing to go on behind the wrapped word. One fixture takes fifty-character
 * lines from a field table, the other has three lines of ten characters that can be counted by
 * hand.
 */
#include "core/console/word_wrap.h"

#include "core/console/field_editor.h"
#include "tests/editor/editor_fixture.h"

namespace console {
namespace {

// The description block of the fee screen: eleven "SA" lines and a last "PA" line at 1013 to
// 2113, fifty characters each.
std::string descriptionTable() {
  // The leading 12 matches the entries that follow: this one, ten from the loop and the "PA" line
  // at the end.
  std::string table = "12, 1000,\"DESCRIPTION\",\"Y\",1013,\"SA\",50";
  for (int line = 2; line <= 11; ++line) {
    table += ", 0,\"\",\"Y\"," + std::to_string(1013 + 100 * (line - 1)) + ",SA,50";
  }
  return table + ", 0,\"\",\"Y\",2113,\"PA\",50";
}

// Lines written by the editor are filled with blanks to the full width, so expected texts need the
// same filling; a longer text would be cut.
std::string padded(std::string text, size_t width = 50) {
  text.resize(width, ' ');
  return text;
}

// block_ works on the values in fields_: a line set through the block is read back with
// fields_.value. Fields count from 1 and block lines from 0.
class DescriptionBlock : public EditorFixture {
 protected:
  DescriptionBlock()
      : fields_(readFieldTable(descriptionTable())), block_(blockOfFields(fields_, 1, 12)) {}

  // Edits line n (1 to 12) of the block with keys, as the entry screens do.
  EditResult editLine(int n, const std::string& keys, int startOffset = 0,
                      bool insertMode = false) {
    EditRequest request{.position = fields_.def(n).inputPosition,
                        .type = fields_.def(n).type,
                        .width = fields_.def(n).width,
                        .value = fields_.value(n),
                        .startOffset = startOffset,
                        .insertMode = insertMode,
                        .block = &block_,
                        .blockLine = n - 1};
    return withKeys(keys, [&] { return editField(frame_, request); });
  }
  std::string row(int n) { return at(fields_.def(n).inputPosition, 50); }

  // Must stay declared before block_, which the constructor builds from it.
  ScreenFields fields_;
  WrapBlock block_;
};

TEST_F(DescriptionBlock, TypingPastTheEndWrapsTheLastWord) {
  const std::string typed = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOGS BACKS";
  // The edit ends by itself only when the fiftieth position is filled; one character fewer would
  // leave it waiting for a key.
  ASSERT_EQ(typed.size(), 50u);
  EditRequest first{.position = 1013, .type = "SA", .width = 50, .value = "", .block = &block_};
  untilKeysRunOut("", [&] { editField(frame_, first); });
  EXPECT_EQ(row(1), std::string(50, '.'));

  EditResult line1 = editLine(1, typed);
  EXPECT_EQ(line1.ending, EditEnding::EndEnter);
  EXPECT_EQ(line1.text, padded("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOGS"));
  EXPECT_EQ(line1.nextStartOffset, 5);
  EXPECT_EQ(row(1), padded("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOGS"));
  EXPECT_EQ(row(2), padded("BACKS"));
  EXPECT_EQ(fields_.value(2), padded("BACKS"));

  EditRequest second{.position = 1113,
                     .type = "SA",
                     .width = 50,
                     .value = fields_.value(2),
                     .startOffset = line1.nextStartOffset,
                     .block = &block_,
                     .blockLine = 1};
  untilKeysRunOut("", [&] { editField(frame_, second); });
  EXPECT_EQ(cursorPos(), 1118);
  EditResult line2 = editLine(2, " TURNED{ENTER}", line1.nextStartOffset);
  EXPECT_EQ(line2.text, padded("BACKS TURNED"));
}

// The typed B completes a word of 45 letters that moves down as a whole. With a blank put between
// it and "CCCC" the next line takes 45 + 1 + 4 = 50 characters and is exactly full.
TEST_F(DescriptionBlock, WrappedWordIsKeptApartFromTheNextLine) {
  block_.setLine(0, "AAAA " + std::string(44, 'B'));
  block_.setLine(1, "CCCC");
  EditResult line1 = editLine(1, "B", 49);
  EXPECT_EQ(line1.text, padded("AAAA"));
  EXPECT_EQ(line1.nextStartOffset, 45);
  EXPECT_EQ(fields_.value(2), padded(std::string(45, 'B') + " CCCC"));
}

TEST_F(DescriptionBlock, FullLineWithoutBlankDoesNotWrap) {
  EditResult line1 = editLine(1, std::string(50, 'X'));
  EXPECT_EQ(line1.text, std::string(50, 'X'));
  EXPECT_EQ(line1.nextStartOffset, 0);
  EXPECT_EQ(fields_.value(2), "");
}

TEST_F(DescriptionBlock, DeletingAtTheEndPullsTheNextWordBack) {
  block_.setLine(0, "HELLO THERE");
  block_.setLine(1, "WORLD AGAIN");
  // Ctrl+Right goes to the text end, insert mode makes erase-left delete, and Down takes the whole
  // line. The tests below shorten a line by one letter with the same keys.
  EditResult line1 = editLine(1, "{CRIGHT}{INS}{BS}{DOWN}");
  EXPECT_EQ(line1.text, padded("HELLO THER WORLD"));
  EXPECT_EQ(row(1), padded("HELLO THER WORLD"));
  EXPECT_EQ(row(2), padded("AGAIN"));
  EXPECT_EQ(fields_.value(2), padded("AGAIN"));
}

// 44 + 1 + 1 = 46 characters are left, so "CCCCC" with its blank would need 52. "DD" would fit but
// does not overtake it: words leave a line from its front only.
TEST_F(DescriptionBlock, WordThatDoesNotFitStaysDown) {
  block_.setLine(0, std::string(44, 'A') + " BB");
  block_.setLine(1, "CCCCC DD");
  EditResult line1 = editLine(1, "{CRIGHT}{INS}{BS}{DOWN}");
  EXPECT_EQ(line1.text, padded(std::string(44, 'A') + " B"));
  EXPECT_EQ(fields_.value(2), padded("CCCCC DD"));
}

TEST_F(DescriptionBlock, EmptiedLineLetsTheLinesBelowMoveUp) {
  block_.setLine(0, "ONE");
  block_.setLine(1, "TWO");
  for (int line = 3; line <= 12; ++line) block_.setLine(line - 1, "LINE " + std::to_string(line));
  editLine(1, "{CRIGHT}{INS}{BS}{DOWN}");
  EXPECT_EQ(row(1), padded("ON TWO"));
  for (int line = 2; line <= 11; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(fields_.value(line), padded("LINE " + std::to_string(line + 1)));
    EXPECT_EQ(row(line), padded("LINE " + std::to_string(line + 1)));
  }
  EXPECT_EQ(fields_.value(12), padded(""));
  // A line left blank is drawn as a blank line of the block is shown: in dots.
  EXPECT_EQ(row(12), std::string(50, '.'));
}

TEST_F(DescriptionBlock, PullBackCascadesWholeWordsUp) {
  block_.setLine(0, std::string(40, 'A') + " BB");
  block_.setLine(1, "CC " + std::string(40, 'D'));
  block_.setLine(2, "EE FFFF GG");
  block_.setLine(3, "HHHHHHHHHH");
  editLine(1, "{CRIGHT}{INS}{BS}{DOWN}");
  EXPECT_EQ(fields_.value(1), padded(std::string(40, 'A') + " B CC"));
  EXPECT_EQ(fields_.value(2), padded(std::string(40, 'D') + " EE FFFF"));
  EXPECT_EQ(fields_.value(3), padded("GG HHHHHHHHHH"));
  EXPECT_EQ(fields_.value(4), padded(""));
}

// The block works directly on the three strings of lines_, so tests set and read them without a
// field table.
class SmallBlock : public EditorFixture {
 protected:
  SmallBlock() : block_(lines_, {500, 600, 700}, 10) {}

  // index counts from 0 here, unlike the line number n in DescriptionBlock.
  EditResult editLine(int index, const std::string& keys, int startOffset = 0,
                      bool insertMode = false) {
    EditRequest request{.position = block_.position(index),
                        .type = "SA",
                        .width = 10,
                        .value = lines_[index],
                        .startOffset = startOffset,
                        .insertMode = insertMode,
                        .block = &block_,
                        .blockLine = index};
    return withKeys(keys, [&] { return editField(frame_, request); });
  }

  std::string lines_[3];
  WrapBlock block_;
};

TEST_F(SmallBlock, InsertingPushesTextDownAndDropsItPastTheLastLine) {
  lines_[0] = "AAAA BBBB";
  lines_[1] = "CCCC DDDD";
  lines_[2] = "EEEE FFFF";
  EditResult first = editLine(0, "{INS}X{DOWN}");
  EXPECT_EQ(first.text, "XAAAA     ");
  EXPECT_EQ(lines_[1], "BBBB CCCC ");
  EXPECT_EQ(lines_[2], "DDDD EEEE ");
  EXPECT_EQ(at(600, 10), "BBBB CCCC ");
  EXPECT_EQ(at(700, 10), "DDDD EEEE ");
}

TEST_F(SmallBlock, CascadedLineKeepsItsLastPositionBlank) {
  lines_[0] = "AAAA BBBB";
  lines_[1] = "CCCCC DDDD";
  editLine(0, "{INS}X{DOWN}");
  // "BBBB CCCCC" would fill all ten positions: the line is cut at its last blank before them.
  EXPECT_EQ(lines_[1], "BBBB      ");
  EXPECT_EQ(lines_[2], "CCCCC DDDD");
}

// After the deletion "AAAA B" has 6 characters. "CCC" would make 6 + 1 + 3 = 10 and leave no blank
// at the end, so it stays; "CC" makes 9 and is pulled up.
TEST_F(SmallBlock, PulledWordNeedsItsBlankAndOneMore) {
  lines_[0] = "AAAA BB";
  lines_[1] = "CCC DD";
  EXPECT_EQ(editLine(0, "{CRIGHT}{INS}{BS}{DOWN}").text, "AAAA B    ");
  EXPECT_EQ(block_.line(1), "CCC DD    ");
  lines_[0] = "AAAA BB";
  lines_[1] = "CC DD";
  EXPECT_EQ(editLine(0, "{CRIGHT}{INS}{BS}{DOWN}").text, "AAAA B CC ");
  EXPECT_EQ(lines_[1], "DD        ");
}

TEST_F(SmallBlock, PushedOutLetterGoesWithItsWord) {
  lines_[0] = "AAAA BBBBB";
  EditResult first = editLine(0, "{INS}X{DOWN}");
  EXPECT_EQ(first.text, "XAAAA     ");
  EXPECT_EQ(lines_[1], "BBBBB     ");

  // A letter pushed out of a line whose last position is left blank goes down as well.
  lines_[0] = "AAAAAAAA C";
  // Clears the Bs of the first edit, which would otherwise stand behind the C.
  lines_[1] = "";
  first = editLine(0, "{INS}X{DOWN}");
  EXPECT_EQ(first.text, "XAAAAAAAA ");
  EXPECT_EQ(lines_[1], "C         ");
  EXPECT_EQ(at(600, 10), "C         ");
  // On the last line there is nowhere to go: only the pushed-out letter is lost.
  lines_[2] = "AAAA BBB C";
  EXPECT_EQ(editLine(2, "{INS}X{DOWN}").text, "XAAAA BBB ");
}

TEST_F(SmallBlock, FullLineInInsertModeCarriesInsertModeOn) {
  lines_[0] = "AAAA BBBB";
  // X at offset 9 fills the line and ends the edit without a closing key. In this ending insert
  // mode stays on, and the result reports it for the next line.
  EditResult first = editLine(0, "{INS}X", 9);
  EXPECT_TRUE(first.insertMode);
  EXPECT_EQ(first.nextStartOffset, 5);
  EXPECT_EQ(lines_[1], "BBBBX     ");
  EXPECT_EQ(screen_.cursorShape(), CursorShape::kBlock);
  EditResult second = editLine(1, "Y{ENTER}", first.nextStartOffset, first.insertMode);
  EXPECT_EQ(second.text, "BBBBXY    ");
  EXPECT_FALSE(second.insertMode);
  EXPECT_EQ(screen_.cursorShape(), CursorShape::kUnderline);
}

// F3 gives back the start text without the X, and the lines below hold their old words. They come
// back padded: lines_[2] was empty and is now ten blanks, shown as dots.
TEST_F(SmallBlock, EndingThatWritesTheStartBackPutsTheLinesBelowBack) {
  lines_[0] = "AAAA BBBB";
  lines_[1] = "CCCC DDDD";
  EditRequest request{.position = 500,
                      .type = "SA",
                      .width = 10,
                      .value = lines_[0],
                      .allowNavigation = true,
                      .block = &block_};
  EditResult result = withKeys("{INS}X{CLEFT}{F3}", [&] { return editField(frame_, request); });
  EXPECT_EQ(result.ending, EditEnding::EndBackUp);
  EXPECT_EQ(result.text, "AAAA BBBB ");
  EXPECT_EQ(at(500, 10), "AAAA BBBB ");
  EXPECT_EQ(lines_[1], "CCCC DDDD ");
  EXPECT_EQ(at(600, 10), "CCCC DDDD ");
  EXPECT_EQ(lines_[2], std::string(10, ' '));
  EXPECT_EQ(at(700, 10), "..........");
}

// "BBBBB" is cut off as on any other line, but no line follows to receive it, so the next start
// offset is 0.
TEST_F(SmallBlock, WordWrappedOnTheLastLineIsDropped) {
  lines_[2] = "AAAA BBBB";
  EditResult last = editLine(2, "B", 9);
  EXPECT_EQ(last.text, "AAAA      ");
  EXPECT_EQ(last.nextStartOffset, 0);
}

// The same text and key as on a block line, but with no block in the request the full line still
// ends the edit and keeps all ten characters.
TEST_F(SmallBlock, SelfEndingTextOutsideABlockDoesNotWrap) {
  EditRequest lone{.position = 500, .type = "SA", .width = 10, .value = "AAAA BBBB"};
  lone.startOffset = 9;
  EditResult result = withKeys("B", [&] { return editField(frame_, lone); });
  EXPECT_EQ(result.text, "AAAA BBBBB");
}

}  // namespace
}  // namespace console
