/*
 * Draws title boxes into a console frame and compares the resulting screen rows with the expected
 * box characters, and in one test the colours too. Each box is 78 columns wide, so its top row is
 * two corners around 76 columns that hold the title, a blank on each side of it and the line that
 * fills the rest.
 */
#include "core/console/title_box.h"

#include "tests/editor/editor_fixture.h"

namespace console {
namespace {

class TitleBoxTest : public EditorFixture {};

// The cast is needed because the box codes, such as 205, lie above the range of a signed char.
std::string run(int count, uint8_t code) {
  return std::string(count, static_cast<char>(code));
}

TEST_F(TitleBoxTest, FeeScreenTitleCharacterForCharacter) {
  drawTitleBox(frame_, 100, 2, "< ADD/CHANGE/DELETE FEE TRANSACTION >");
  EXPECT_EQ(screen_.rowText(1), run(1, 201) + run(18, 205) +
                                    " < ADD/CHANGE/DELETE FEE TRANSACTION > " + run(19, 205) +
                                    run(1, 187) + "  ");
  EXPECT_EQ(screen_.rowText(2), run(1, 200) + run(76, 205) + run(1, 188) + "  ");
  EXPECT_EQ(screen_.colourAt(1, 1), kNormal);
  EXPECT_EQ(screen_.colourAt(1, 20), kNormal);
  // The 37 letters of the title fill columns 21 to 57. The blanks at 20 and 58 keep the normal
  // colour.
  EXPECT_EQ(screen_.colourAt(1, 21), kHighlight);
  EXPECT_EQ(screen_.colourAt(1, 57), kHighlight);
  EXPECT_EQ(screen_.colourAt(1, 58), kNormal);
  EXPECT_EQ(screen_.colourAt(2, 40), kNormal);
}

TEST_F(TitleBoxTest, EmptyTitleTallerBox) {
  // Position 301 is row 3, one column in; height 4 counts both borders, so the box ends on row 6.
  drawTitleBox(frame_, 301, 4, "");
  EXPECT_EQ(screen_.rowText(3), " " + run(1, 201) + run(76, 205) + run(1, 187) + " ");
  for (int row : {4, 5}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen_.rowText(row), " " + run(1, 186) + std::string(76, ' ') + run(1, 186) + " ");
  }
  EXPECT_EQ(screen_.rowText(6), " " + run(1, 200) + run(76, 205) + run(1, 188) + " ");
  EXPECT_EQ(screen_.rowText(7), std::string(80, ' '));
}

TEST_F(TitleBoxTest, HeightBelowTwoAndTopLeftZero) {
  // Top left 0 draws where 100 does, and height 1 still gives two rows.
  drawTitleBox(frame_, 0, 1, "AB");
  EXPECT_EQ(screen_.rowText(1),
            run(1, 201) + run(36, 205) + " AB " + run(36, 205) + run(1, 187) + "  ");
  EXPECT_EQ(screen_.rowText(2), run(1, 200) + run(76, 205) + run(1, 188) + "  ");
  EXPECT_EQ(screen_.rowText(3), std::string(80, ' '));
}

TEST_F(TitleBoxTest, OddTitleLengthPutsTheExtraColumnRight) {
  // The title and its blanks take 5 of 76 columns; the other 71 split into 35 and 36.
  drawTitleBox(frame_, 100, 2, "ABC");
  EXPECT_EQ(screen_.rowText(1),
            run(1, 201) + run(35, 205) + " ABC " + run(36, 205) + run(1, 187) + "  ");
}

}  // namespace
}  // namespace console
