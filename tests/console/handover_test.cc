/*
 * Checks the values handed from program to program in both their forms: a text file of numbered,
 * named lines and an object with typed accessors. The file tests parse a text, lay its entries
 * over base values, and compare the rewritten file with the exact text expected. The accessor test
 * sets entries as text and reads them as numbers and lists. The last fixture builds the defaults
 * from a scratch directory, where the sizes of the code tables supply the counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/console/handover_file.h"
#include "core/console/handover_values.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// A file as the menu writes one, with comments, an empty value and the unused entries carrying
// values of their own.
std::string menuFile() {
  std::string text = "# written by the menu\n\n";
  for (int entry = 1; entry <= kHandoverEntries; ++entry) {
    std::string value = std::string("v") + std::to_string(entry) + " x";
    // The option and the client number get numeric text because later checks read or replace them.
    // Entry 7 is empty to show that an empty value survives the round trip.
    if (entry == 4) value = "2";
    if (entry == 18) value = "12345678";
    if (entry == 7) value = "";
    text += handoverLine(entry, value) + "\n";
  }
  return text;
}

TEST(HandoverFile, EveryEntryIsCarriedUnchanged) {
  HandoverFile file = HandoverFile::parse(menuFile());
  HandoverValues values = file.valuesOver(HandoverValues());
  EXPECT_EQ(values.text(2), "v2 x");
  EXPECT_EQ(values.text(44), "v44 x");
  EXPECT_EQ(values.text(7), "");
  EXPECT_EQ(values.programOption(), 2);
  // With the same values passed as loaded and as current nothing has changed, so the comment and
  // the blank line must come back too.
  EXPECT_EQ(file.rewritten(values, values), menuFile());
  // The names are indexed from 0 and the entries from 1, so index 22 belongs to entry 23.
  EXPECT_EQ(handoverNames()[1], "unused2");
  EXPECT_EQ(handoverNames()[22], "clientNumberFormat");
  EXPECT_EQ(handoverNames()[49], "printerLeftMargin");
}

TEST(HandoverFile, RewriteChangesOnlyTheChangedLines) {
  HandoverFile file = HandoverFile::parse(menuFile());
  HandoverValues loaded = file.valuesOver(HandoverValues());
  // The copy is taken before any change, because rewritten needs the values as read beside the
  // changed ones.
  HandoverValues values = loaded;
  values.setProgramOption(102);
  values.setHandoverClientNumber(4711);
  std::string expected = menuFile();
  // The lengths count the old text with its line feed: 20 characters for the option line and 11
  // for the client number's tail.
  expected.replace(expected.find("4 programOption = 2\n"), 20, "4 programOption = 102\n");
  expected.replace(expected.find("= 12345678\n"), 11, "= 4711\n");
  EXPECT_EQ(file.rewritten(loaded, values), expected);
}

TEST(HandoverFile, MissingEntriesTakeTheDefaultsAndAreAddedWhenChanged) {
  HandoverFile file = HandoverFile::parse("1 stationNumber = 7\n21 dataPath = /d/\n");
  HandoverValues loaded = file.valuesOver(HandoverValues::standaloneDefaults("/d/"));
  EXPECT_EQ(loaded.stationNumber(), 7);
  EXPECT_EQ(loaded.highlightColour(), 15);
  HandoverValues values = loaded;
  values.setProgramOption(101);
  // Entry 4 had no line, so it is appended at the end and not sorted in between 1 and 21. Defaults
  // that were not changed are not written out.
  EXPECT_EQ(file.rewritten(loaded, values),
            "1 stationNumber = 7\n21 dataPath = /d/\n4 programOption = 101\n");
}

// The lines of a rewrite keep their own endings: a file from DOS keeps its CR LF, a last line
// without an ending stays so unless a line is added after it.
TEST(HandoverFile, RewriteKeepsEveryLineEnding) {
  // In the second case the last line first receives CR LF, as the line before it has, and the
  // added line gets the same. In the third the option already has a line, so nothing is added and
  // the mixed endings stay.
  struct Case {
    const char* original;
    const char* rewritten;
  } cases[] = {
      {"# menu\r\n1 stationNumber = 7\r\n4 programOption = 1\r\n21 dataPath = /d/\r\n",
       "# menu\r\n1 stationNumber = 7\r\n4 programOption = 101\r\n21 dataPath = /d/\r\n"},
      {"1 stationNumber = 7\r\n21 dataPath = /d/",
       "1 stationNumber = 7\r\n21 dataPath = /d/\r\n4 programOption = 101\r\n"},
      {"4 programOption = 1\n2 unused2 = x\r\n21 dataPath = /d/",
       "4 programOption = 101\n2 unused2 = x\r\n21 dataPath = /d/"},
      // A last line ending in a carriage return alone: added lines still end in a line feed.
      {"21 dataPath = /d/\r", "21 dataPath = /d/\r\n4 programOption = 101\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.original);
    HandoverFile file = HandoverFile::parse(c.original);
    HandoverValues loaded = file.valuesOver(HandoverValues::standaloneDefaults("/d/"));
    EXPECT_EQ(loaded.dataPath(), "/d/");
    EXPECT_EQ(file.rewritten(loaded, loaded), c.original);
    HandoverValues values = loaded;
    values.setProgramOption(101);
    EXPECT_EQ(file.rewritten(loaded, values), c.rewritten);
  }
}

TEST(HandoverFile, MalformedLinesAreRefusedByNumber) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"1 stationNumber = 1\n2 unused = 0\n", 2},
      {"1 stationNumber = 1\n\n# c\n51 extra = 1\n", 4},
      {"stationNumber = 1\n", 1},
      {"1 stationNumber=1\n", 1},
      {"3 stationNumber = 1\n", 1},
      {"1 stationNumber = 1\n1 stationNumber = 2\n", 2},
      {"x1 stationNumber = 1\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      HandoverFile::parse(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const HandoverFileError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(HandoverValues, TypedAccessorsReadTheText) {
  HandoverValues values;
  values.setText(38, "0,30,60,90,120,150");
  values.setText(40, "0,0.05,0.06");
  values.setText(8, " 14.6");
  values.setText(23, "12.4");
  EXPECT_EQ(values.agingLimits(), (std::array<int, 6>{0, 30, 60, 90, 120, 150}));
  EXPECT_DOUBLE_EQ(values.salesTaxRates()[2], 0.06);
  // Only three rates were given; the places after them read as 0.
  EXPECT_DOUBLE_EQ(values.salesTaxRates()[9], 0);
  EXPECT_EQ(values.highlightColour(), 15);
  EXPECT_DOUBLE_EQ(values.clientNumberFormat(), 12.4);
  values.setHandoverClientNumber(1234.5);
  EXPECT_EQ(values.text(18), "1234.5");
  EXPECT_DOUBLE_EQ(values.handoverClientNumber(), 1234.5);
  // A text set again is read again.
  values.setText(8, "3");
  // Two rates replace three, and nothing of the old list may remain: index 2 goes from 0.06 to 0.
  values.setText(40, "0,0.07");
  values.setProgramOption(101);
  EXPECT_EQ(values.highlightColour(), 3);
  EXPECT_DOUBLE_EQ(values.salesTaxRates()[1], 0.07);
  EXPECT_DOUBLE_EQ(values.salesTaxRates()[2], 0);
  EXPECT_EQ(values.programOption(), 101);
  EXPECT_EQ(integerValue(""), 0);
  // The x ends the number, and the half is rounded away from zero: -2.5 becomes -3. In the next
  // check the second point ends the number in the same way.
  EXPECT_EQ(integerValue("-2.5x"), -3);
  EXPECT_DOUBLE_EQ(numericValue("  7.25.3"), 7.25);
}

class StandaloneDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qx_defaults_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Only the length of the file matters to the counts, so blanks serve as its content.
  void makeFile(const std::string& name, size_t bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << std::string(bytes, ' ');
  }
  std::string path() const { return dir_.string() + "/"; }
  fs::path dir_;
};

TEST_F(StandaloneDefaults, CountsComeFromTheCodeTables) {
  // A count is the file size divided by the record length, rounded down: 60 * 3 + 59 = 239 bytes
  // hold 3 whole records, and the unfinished fourth is left out. The second table has records of
  // 131 bytes, and its upper-case name must be found as well.
  makeFile("qkempl.dta", 60 * 3 + 59);
  makeFile("QKTCODE.DTA", 131 * 2);
  HandoverValues values = HandoverValues::standaloneDefaults(path());
  EXPECT_EQ(values.timekeeperCount(), 3);
  EXPECT_EQ(values.tcodeCount(), 2);
  // A table that does not exist counts as 0, and asking for its count must not create it.
  EXPECT_EQ(values.categoryCount(), 0);
  EXPECT_FALSE(fs::exists(dir_ / "qkcat.dta"));
  EXPECT_EQ(values.stationNumber(), 1);
  EXPECT_EQ(values.networkType(), "0");
  EXPECT_EQ(values.highlightColour(), 15);
  EXPECT_EQ(values.normalColour(), 7);
  EXPECT_EQ(values.screenColour(), 7);
  EXPECT_EQ(values.keyEraseLeft(), 8);
  EXPECT_EQ(values.keyCursorRight(), 6);
  EXPECT_EQ(values.keyInsert(), 22);
  EXPECT_EQ(values.keyEscape(), 27);
  EXPECT_EQ(values.clientTerm(), "CLIENT");
  EXPECT_EQ(values.timekeeperTerm(), "EMPLOYEE");
  EXPECT_EQ(values.todayDate().size(), 6u);
  EXPECT_FALSE(values.glInterface());
  EXPECT_FALSE(values.wvInterface());
  for (int entry : {21, 30, 36, 43}) EXPECT_EQ(values.text(entry), path());
}

}  // namespace
}  // namespace console
