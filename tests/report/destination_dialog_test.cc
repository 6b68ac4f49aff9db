#include "core/report/destination_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/report/report_name_check.h"
#include "tests/report/report_fixture.h"

namespace report {
namespace {

constexpr int kP0 = 400;

class DialogTest : public ReportFixture {
 protected:
  // Runs the whole dialog with keys, which must be read to the end and no further.
  void run(const std::string& keys) {
    feed(keys);
    chooseReportDestination(*sink_, kP0);
    EXPECT_EQ(screen_.keysRemaining(), 0u) << "keys left: " << screen_.restOfKeys();
  }
  // Runs the dialog until keys run out, to look at the question it waits at.
  void runUntilKeysRunOut(const std::string& keys) {
    feed(keys);
    EXPECT_THROW(chooseReportDestination(*sink_, kP0), console::KeysExhausted);
  }
  int cursorPos() const { return screen_.cursorRow() * 100 + screen_.cursorColumn() - 1; }
  const ReportAnswers& answers() const { return sink_->answers(); }
};

TEST_F(DialogTest, ScreenAndPrinterOfferTheirPageModesAndSummariseTheRow) {
  EXPECT_EQ(answers().reportDestination, "D");
  runUntilKeysRunOut("{ENTER}");
  EXPECT_EQ(at(kP0, 36), std::string(kPageModeQuestion) + " S");
  start(console::HandoverValues::standaloneDefaults(dir_));
  run("{ENTER}{ENTER}");
  EXPECT_EQ(answers().reportDestination, "D");
  EXPECT_EQ(answers().pageMode, "S");
  EXPECT_TRUE(answers().displayWhilePrinting);
  EXPECT_TRUE(answers().printHeadings);
  EXPECT_FALSE(answers().formFeeds);
  EXPECT_EQ(at(kP0, 78), "DISPLAY SINGLE PAGES" + std::string(58, ' '));
  EXPECT_EQ(frame_->reportDestination, "D");
  EXPECT_EQ(frame_->displayWhilePrinting, "Y");

  runUntilKeysRunOut("p{ENTER}");
  EXPECT_EQ(at(kP0 + 35, 1), "C");
  run("p{ENTER}{ENTER}");
  EXPECT_EQ(answers().reportDestination, "P");
  EXPECT_FALSE(answers().displayWhilePrinting);
  EXPECT_EQ(at(kP0, 78), "PRINT CONTINUOUS PAGES" + std::string(13, ' ') +
                             "< PREPARE THE PRINTER >" + std::string(20, ' '));
  EXPECT_EQ(colourAt(kP0 + 35), kHighlight);
  EXPECT_EQ(colourAt(kP0), kNormal);
  EXPECT_EQ(frame_->reportDestination, "P");

  runUntilKeysRunOut("d{ENTER}");  // back to the screen: single pages offered again
  EXPECT_EQ(at(kP0 + 35, 1), "S");
  run("d{ENTER}c{ENTER}");
  EXPECT_EQ(at(kP0, 78), "DISPLAY CONTINUOUS PAGES" + std::string(54, ' '));
  runUntilKeysRunOut("{ENTER}");  // the same destination keeps the page mode answered last
  EXPECT_EQ(at(kP0 + 35, 1), "C");
}

TEST_F(DialogTest, FormFeedsAreOfferedFirstAndResetByScreenOrPrinter) {
  runUntilKeysRunOut("s{ENTER}{ENTER}");
  EXPECT_EQ(at(kP0 + 58, 19), std::string(kFormFeedQuestion) + " Y");
  EXPECT_EQ(cursorPos(), kP0 + 76);

  start(console::HandoverValues::standaloneDefaults(dir_));
  run("p{ENTER}{ENTER}");
  runUntilKeysRunOut("s{ENTER}{ENTER}");
  EXPECT_EQ(at(kP0 + 58, 19), std::string(kFormFeedQuestion) + " N");

  start(console::HandoverValues::standaloneDefaults(dir_));
  run("s{ENTER}{ENTER}n{ENTER}y{ENTER}n{ENTER}");
  EXPECT_EQ(answers().reportDestination, "S");
  EXPECT_EQ(answers().pageMode, "C");
  EXPECT_FALSE(answers().formFeeds);
  EXPECT_TRUE(answers().displayWhilePrinting);
  EXPECT_FALSE(answers().printHeadings);
  EXPECT_EQ(at(kP0, 78),
            "PATH & FILENAME: REPORT01.TXT" + std::string(29, ' ') + "HEADINGS? (Y/N): N  ");
  // Choosing the screen afterwards forces the display on, headings on and form feeds off.
  run("d{ENTER}{ENTER}");
  EXPECT_TRUE(answers().printHeadings);
  EXPECT_FALSE(answers().formFeeds);
}

TEST_F(DialogTest, FileNamesAndTheirPrefix) {
  std::filesystem::create_directory(path("temp"));
  setenv("QX_DRIVE_C", dir_.c_str(), 1);
  struct Case {
    int station;
    const char* keys;  // typed over the offered name
    const char* name;
    bool prefixed;
    const char* file;  // as it exists afterwards in the test's directory
  } cases[] = {
      {5, "", "REPORT05.TXT", true, "REPORT05.TXT"},
      {1, "c:\\temp\\x.txt", "C:\\TEMP\\X.TXT", false, "temp/X.TXT"},
      {1, "MY FILE.TXT", "MY", true, "MY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir_);
    values.setText(1, std::to_string(c.station));
    start(values);
    runUntilKeysRunOut("s{ENTER}");
    EXPECT_EQ(at(kP0 + 17, 12), "REPORT0" + std::to_string(c.station) + ".TXT");
    run(std::string("s{ENTER}") + c.keys + "{ENTER}n{ENTER}n{ENTER}y{ENTER}");
    EXPECT_EQ(answers().reportFileName, c.name);
    EXPECT_EQ(answers().filePrefix, c.prefixed ? dir_ : "");
    EXPECT_EQ(at(kP0 + 17, 40), c.name + std::string(40 - std::strlen(c.name), ' '));
    EXPECT_EQ(sink_->outputPath(), path(c.file));
    EXPECT_TRUE(std::filesystem::exists(path(c.file)));  // the check created it
  }
  unsetenv("QX_DRIVE_C");
}

TEST_F(DialogTest, AnUnusableNameShowsInvalidPathUntilOnePasses) {
  std::filesystem::create_directory(path("adir"));
  for (const char* typed : {"NODIR/X.TXT", " ", "ADIR"}) {
    SCOPED_TRACE(typed);
    start(console::HandoverValues::standaloneDefaults(dir_));
    runUntilKeysRunOut(std::string("s{ENTER}") + typed + "{ENTER}");
    EXPECT_EQ(at(2332, 17), std::string(kInvalidPathText));
    EXPECT_EQ(colourAt(2332), kHighlight);
    EXPECT_EQ(cursorPos(), kP0 + 17);  // the name again, the question not rewritten
  }
  run("s{ENTER}OK.TXT{ENTER}n{ENTER}n{ENTER}y{ENTER}");
  EXPECT_EQ(answers().reportFileName, "OK.TXT");
  EXPECT_EQ(at(2332, 20), std::string(20, ' '));
  EXPECT_TRUE(std::filesystem::exists(path("OK.TXT")));
}

TEST_F(DialogTest, ANameOfASuiteFileIsRefusedWhateverItsCase) {
  namespace fs = std::filesystem;
  fs::create_directory(path("arch"));
  fs::create_directory(path("gl"));
  fs::create_directory(path("qkreorg.wrk"));
  const std::vector<std::string> files = {"qkfee.dta",     "QKLEDGER.DTA",
                                          "QXLOCK.DTA",    "arch/qkfarch.dta",
                                          "gl/kvlock.dta", "qkreorg.wrk/journal.txt"};
  for (const std::string& f : files) createFile(f, "KEEP " + f);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);  // names with a directory of their own are found from here
  struct Case {
    std::string typed;
    std::string file;  // refused: kept as it was, or never made
  } cases[] = {
      {"QKFEE.DTA", "qkfee.dta"},
      {"qkledger.dta", "QKLEDGER.DTA"},
      {"qxlock.dta", "QXLOCK.DTA"},
      {"QKCLIENT.KEY", "qkclient.key"},
      {dir_ + "ARCH/QKFARCH.DTA", "arch/qkfarch.dta"},
      {dir_ + "ARCH/QKCARCH.NEW", "arch/qkcarch.new"},
      {dir_ + "GL/KVLOCK.DTA", "gl/kvlock.dta"},
      {"QKREORG.WRK/JOURNAL.TXT", "qkreorg.wrk/journal.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir_);
    values.setText(43, dir_ + "arch/");
    values.setText(30, dir_ + "gl/");
    start(values);
    runUntilKeysRunOut("s{ENTER}" + c.typed + "{ENTER}");
    EXPECT_EQ(at(2332, kSuiteFileText.size()), std::string(kSuiteFileText));
    EXPECT_EQ(colourAt(2332), kHighlight);
    EXPECT_EQ(cursorPos(), kP0 + 17);
    if (fs::exists(path(c.file))) {
      EXPECT_EQ(contents(c.file), "KEEP " + c.file);
    }
  }
  // A report of its own may begin like the suite's files; the refusal is blanked when it passes.
  run("s{ENTER}QKFEE.DTA{ENTER}QKNOTES.TXT{ENTER}n{ENTER}n{ENTER}y{ENTER}");
  fs::current_path(cwd);
  EXPECT_EQ(answers().reportFileName, "QKNOTES.TXT");
  EXPECT_EQ(at(2332, kSuiteFileText.size()), std::string(kSuiteFileText.size(), ' '));
  for (const std::string& f : files) EXPECT_EQ(contents(f), "KEEP " + f);
  EXPECT_FALSE(fs::exists(path("qkclient.key")) || fs::exists(path("QKCLIENT.KEY")));
  EXPECT_FALSE(fs::exists(path("arch/qkcarch.new")) || fs::exists(path("arch/QKCARCH.NEW")));
}

TEST_F(DialogTest, MovingBackWalksTheQuestionsInReverse) {
  struct Case {
    const char* keys;
    int waitsAt;  // where the cursor stands when the keys have run out
    const char* rowStart;
  } cases[] = {
      {"{LEFT}", kP0 + 43, "DISPLAY, PRINT"},                  // stays at the first question
      {"s{ENTER}{LEFT}", kP0 + 43, "DISPLAY, PRINT"},          // name -> destination, rewritten
      {"{ENTER}{LEFT}", kP0 + 43, "DISPLAY, PRINT"},           // page mode -> destination
      {"s{ENTER}{ENTER}{LEFT}", kP0 + 17, "PATH & FILENAME"},  // form feed -> name
      {"s{ENTER}{ENTER}{ENTER}{LEFT}", kP0 + 76, "PATH & FILENAME"},         // display -> form feed
      {"s{ENTER}{ENTER}{ENTER}{ENTER}{LEFT}", kP0 + 74, "PATH & FILENAME"},  // headings -> display
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    start(console::HandoverValues::standaloneDefaults(dir_));
    runUntilKeysRunOut(c.keys);
    EXPECT_EQ(cursorPos(), c.waitsAt);
    EXPECT_EQ(at(kP0, std::strlen(c.rowStart)), c.rowStart);
  }
}

TEST_F(DialogTest, LettersAreRaisedOthersAskAgainEscapeOnlyAtTheFirst) {
  runUntilKeysRunOut("x{ENTER}");
  EXPECT_EQ(at(kP0 + 43, 1), "X");  // shown raised, asked again
  EXPECT_EQ(cursorPos(), kP0 + 43);

  start(console::HandoverValues::standaloneDefaults(dir_));
  run("s{ENTER}{ENTER}q{ENTER}y{ENTER}{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(answers().reportDestination, "S");
  EXPECT_TRUE(answers().formFeeds);
  EXPECT_FALSE(answers().displayWhilePrinting);
  EXPECT_EQ(frame_->escapeRequested, 0);  // escape is refused past the first question
  EXPECT_GE(screen_.beeps(), 1);

  run("{ESC}");
  EXPECT_EQ(frame_->escapeRequested, 1);
  EXPECT_EQ(answers().reportDestination, "S");
  run("d{ENTER}{ENTER}");  // the escape of an earlier report does not end this dialog
  EXPECT_EQ(frame_->escapeRequested, 0);
}

TEST(ReportFileName, UpperCaseUpToTheFirstBlank) {
  EXPECT_EQ(typedReportFileName("my file.txt"), "MY");
  EXPECT_EQ(typedReportFileName(" LEADING"), "");
  EXPECT_EQ(typedReportFileName(std::string(40, 'a')), std::string(40, 'A'));
}

}  // namespace
}  // namespace report
