/*
 * Runs the main menu in the console harness and checks what it shows and which program it asks for
 * next. The tests look at the end the menu reports: a sibling program with its option number, or
 * an exit. Which programs count as installed is decided by the check that run() builds from a set
 * of missing names.
 */
#include "apps/menu/menu_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "core/console/program_harness.h"
#include "tests/menu/office_fixture.h"

namespace menu_test {
namespace {

using console::ProgramEnd;

class MenuTest : public OfficeTest {
 protected:
  console::HarnessResult run(const std::string& keys, std::set<std::string> missing = {}) const {
    // A program counts as installed unless its name is in missing, so the default empty set leaves
    // every entry open to choice.
    const menu::InstalledCheck installed = [missing](std::string_view program) {
      return missing.count(std::string(program)) == 0;
    };
    return console::runInHarness([&](console::Frame& frame) { menu::runMenu(frame, installed); },
                                 values(), keys);
  }
};

TEST_F(MenuTest, ListsEveryFunctionAndMarksTheProgramsNotInstalled) {
  // Entries 6 and 7 both start QXBUDPUR, so one missing program marks two rows.
  const console::HarnessResult r = run("", {"QXWIPD", "QXBUDPUR"});
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_NE(r.row(1).find("< MAIN MENU >"), std::string::npos);
  EXPECT_EQ(r.row(4).substr(20, 21), "STATION 01   12/22/26");
  const std::vector<std::string> rows = {
      "1  FEE ENTRY",
      "2  COST/PAYMENT ENTRY",
      "3  DETAIL WORK-IN-PROCESS REPORT  (NOT INSTALLED)",
      "4  REORGANIZE DATA FILES",
      "5  CLEAR PRODUCTIVITY TOTALS",
      "6  BUDGET REPORT  (NOT INSTALLED)",
      "7  PURGE ARCHIVE DATA  (NOT INSTALLED)",
      "8  EXIT",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    // Text offsets count from 0 and colourAt() columns from 1, so substr(20) and column 21 are the
    // same place.
    const std::string shown = r.row(6 + static_cast<int>(i)).substr(20);
    EXPECT_EQ(shown.substr(0, rows[i].size() + 1), rows[i] + " ");
    EXPECT_EQ(r.screen.colourAt(6 + static_cast<int>(i), 21), 15);
  }
  EXPECT_EQ(r.row(20).substr(0, 24), "ENTER SELECTION (1-8):  ");
}

TEST_F(MenuTest, ChoosingAFunctionStartsItsProgramWithItsOption) {
  struct Case {
    std::string keys;
    std::string program;
    int option;
  };
  // The option separates entries that share a program: 4 and 5 both start QXREORG, with 1 and 2.
  // In the last case x and 9 start nothing and the menu still takes 1.
  const std::vector<Case> cases = {
      {"1{ENTER}", "QXFEE", 1},    {"2{ENTER}", "QXEXP", 1},
      {"3{ENTER}", "QXWIPD", 1},   {"4{ENTER}", "QXREORG", 1},
      {"5{ENTER}", "QXREORG", 2},  {"6{ENTER}", "QXBUDPUR", 1},
      {"7{ENTER}", "QXBUDPUR", 2}, {"x{ENTER}9{ENTER}1{ENTER}", "QXFEE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    console::HandoverValues v = values();
    const console::HarnessResult r = run(c.keys);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kSibling);
    EXPECT_EQ(r.end.program, c.program);
    EXPECT_EQ(r.handover.programOption(), c.option);
    EXPECT_EQ(r.row(15).substr(29, 21), "...LOADING PROGRAM...");
  }
}

TEST_F(MenuTest, AProgramNotInstalledCannotBeChosen) {
  const console::HarnessResult r = run("3{ENTER}", {"QXWIPD"});
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(22).substr(0, 47), "DETAIL WORK-IN-PROCESS REPORT IS NOT INSTALLED ");
  EXPECT_EQ(r.beeps, 1);
  // The refusal leaves the menu open: the same script goes on to choose 1.
  const console::HarnessResult next = run("3{ENTER}1{ENTER}", {"QXWIPD"});
  ASSERT_TRUE(next.ended);
  EXPECT_EQ(next.end.program, "QXFEE");
}

TEST_F(MenuTest, ExitLeavesToTheShellStartingNothing) {
  const console::HarnessResult r = run("8{ENTER}");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kExit);
  EXPECT_EQ(r.end.exitStatus, 0);
}

}  // namespace
}  // namespace menu_test
