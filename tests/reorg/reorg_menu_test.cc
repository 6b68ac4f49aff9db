// The menu completes the replacement of a reorganization that was stopped after its journal,
// before it offers any function, so that no program of the station works on a half-replaced
// office.
#include <filesystem>
#include <fstream>

#include "apps/menu/menu_screen.h"
#include "core/console/program_harness.h"
#include "tests/support/temp_dir.h"

namespace reorgtest {
namespace {

class MenuAfterStop : public testsupport::TempDirTest {};

TEST_F(MenuAfterStop, TheMenuCompletesAJournalledReplacement) {
  createFile("qkclient.dta", "OLD CLIENTS");
  createFile("qkfee.dta", "NEW FEES");  // replaced before the stop
  std::filesystem::create_directory(path("qkreorg.wrk"));
  createFile("qkreorg.wrk/qkclient.dta", "NEW CLIENTS");
  std::ofstream(path("qkreorg.wrk/journal.txt"))
      << path("qkreorg.wrk/qkfee.dta") << "\t" << path("qkfee.dta") << "\tF\n"
      << path("qkreorg.wrk/qkclient.dta") << "\t" << path("qkclient.dta") << "\tF\n";
  const auto installed = [](std::string_view) { return true; };
  const auto result =
      console::runInHarness([&](console::Frame& frame) { menu::runMenu(frame, installed); },
                            console::HandoverValues::standaloneDefaults(dir_), "");
  EXPECT_TRUE(result.keysRanOut);
  EXPECT_EQ(contents("qkclient.dta"), "NEW CLIENTS");
  EXPECT_EQ(contents("qkfee.dta"), "NEW FEES");
  EXPECT_FALSE(std::filesystem::exists(path("qkreorg.wrk/journal.txt")));
}

}  // namespace
}  // namespace reorgtest
