/*
 * Parses screen field tables from text, draws their labels and turns an entry into an edit
 * request. A table is a count followed by six items per field: label position, label, navigation
 * flag, input position, type and width.
 */
#include "core/console/field_def.h"

#include "core/console/field_editor.h"

#include <stdexcept>

#include "tests/editor/editor_fixture.h"

namespace console {
namespace {

// Quotes are optional, blanks around an unquoted item are dropped, and line breaks after a comma
// do not matter. The third entry has an empty label at position 0.
TEST(FieldTable, ReadsEntriesWithAndWithoutQuotes) {
  std::vector<FieldDef> fields = parseFieldTable(
      "3,\n600,\"DATE\",\"N\",613,\"M\",6,\n"
      "843, AMOUNT ,N,851,D,10.2,\n"
      "0,\"\",\"Y\",1013,\"SA\",50");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].labelPosition, 600);
  EXPECT_EQ(fields[0].label, "DATE");
  EXPECT_FALSE(fields[0].navigable());
  EXPECT_EQ(fields[0].inputPosition, 613);
  EXPECT_EQ(fields[0].type, "M");
  EXPECT_EQ(wholeWidth(fields[0].width), 6);
  EXPECT_EQ(fields[1].label, "AMOUNT");
  EXPECT_EQ(fields[1].type, "D");
  EXPECT_EQ(wholeWidth(fields[1].width), 10);
  EXPECT_EQ(decimalDigits(fields[1].width), 2);
  EXPECT_EQ(fields[2].labelPosition, 0);
  EXPECT_EQ(fields[2].label, "");
  EXPECT_TRUE(fields[2].navigable());
}

// The comma inside the quotes must not split the item, and the flag "0" means no navigation, like
// "N".
TEST(FieldTable, QuotedItemsKeepTheirCommasAndBlanks) {
  std::vector<FieldDef> fields = parseFieldTable("1,742,\" SALES, TAX\",\"0\",753,N,1");
  EXPECT_EQ(fields[0].label, " SALES, TAX");
  EXPECT_FALSE(fields[0].navigable());
}

// The digit after the point is the number of decimals. 10.2 is held in binary as slightly less, so
// cutting off (10.2 - 10) x 10 would give 1 instead of 2.
TEST(FieldTable, WidthsAndTheirDecimals) {
  struct Case {
    double width;
    int whole, decimals;
  } cases[] = {{6, 6, 0}, {10.2, 10, 2}, {7.2, 7, 2}, {12.4, 12, 4}, {3, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(wholeWidth(c.width), c.whole);
    EXPECT_EQ(decimalDigits(c.width), c.decimals);
  }
}

// The second text promises two fields and holds one. Others have an open quote, text after a
// closing quote, a width of 0 or 81, or a position off the screen.
TEST(FieldTable, MalformedTablesAreRefused) {
  for (const char* text :
       {"", "2,600,\"DATE\",\"N\",613,\"M\",6", "X", "1,600,\"DATE,N,613,M,6",
        "1,600,DATE,N,613,M,0", "1,abc,DATE,N,613,M,6", "1,600,\"DATE\"X,N,613,M,6",
        "1,9999,DATE,N,613,M,6", "1,600,DATE,N,613,A,nan", "1,600,DATE,N,613,A,81"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseFieldTable(text), std::invalid_argument);
  }
}

class LabelTest : public EditorFixture {};

TEST_F(LabelTest, LabelsDrawnWithAColonInNormal) {
  ScreenFields screen = readFieldTable(
      "3,600,\"EMPLOYEE\",\"Y\",613,\"A\",3,642,\"CATEGORY\",\"Y\",652,\"D\",3,"
      "0,\"\",\"Y\",1113,\"SA\",50");
  ASSERT_EQ(screen.count(), 3);
  EXPECT_EQ(screen.value(2), "");
  // Fields are numbered from 1. The label is changed after parsing and drawLabels must use the new
  // one.
  screen.def(1).label = "TIMEKEEPER";
  frame_.selectHighlight();
  drawLabels(frame_, screen);
  EXPECT_EQ(screen_.rowText(6).substr(0, 53), "TIMEKEEPER:" + std::string(31, ' ') + "CATEGORY:  ");
  EXPECT_EQ(colourAt(600), kNormal);
  EXPECT_EQ(colourAt(642), kNormal);
  // The third field has no label, so not even a colon is drawn on its row.
  EXPECT_EQ(screen_.rowText(11), std::string(80, ' '));
}

TEST_F(LabelTest, RequestForAFieldOfTheTable) {
  ScreenFields screen =
      readFieldTable("2,600,\"EMPLOYEE\",\"Y\",613,\"A\",3,924,HOURS,N,931,D,7.2");
  // Amounts are held in their smallest unit: with two decimals 150 is 1.50.
  screen.value(2) = "150";
  EditRequest hours = requestForField(screen, 2);
  EXPECT_EQ(hours.position, 931);
  EXPECT_EQ(hours.type, "D");
  EXPECT_FALSE(hours.allowNavigation);
  EXPECT_TRUE(requestForField(screen, 1).allowNavigation);
  EditResult result = withKeys("{ENTER}", [&] { return editField(frame_, hours); });
  EXPECT_EQ(result.text, "   1.50");
  EXPECT_EQ(at(931, 7), "   1.50");
}

}  // namespace
}  // namespace console
