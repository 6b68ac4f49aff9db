// Every program completes the replacement of a reorganization that was stopped after its
// journal before its own work starts (the menu before it offers a function, a program started
// on its own before it reads a file), so that no station works on a half-replaced office.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "apps/menu/menu_screen.h"
#include "core/console/program_harness.h"
#include "tests/support/temp_dir.h"

namespace reorgtest {
namespace {

class MenuAfterStop : public testsupport::TempDirTest {};

TEST_F(MenuAfterStop, EveryProgramCompletesAJournalledReplacementFirst) {
  std::string seenAtStart;
  const auto installed = [](std::string_view) { return true; };
  const std::vector<std::pair<std::string, console::ProgramBody>> programs = {
      {"the menu", [&](console::Frame& frame) { menu::runMenu(frame, installed); }},
      {"a program started on its own",
       [&](console::Frame&) { seenAtStart = contents("qkclient.dta"); }}};
  for (const auto& [label, body] : programs) {
    SCOPED_TRACE(label);
    createFile("qkclient.dta", "OLD CLIENTS");
    createFile("qkfee.dta", "NEW FEES");  // replaced before the stop
    std::filesystem::create_directory(path("qkreorg.wrk"));
    createFile("qkreorg.wrk/qkclient.dta", "NEW CLIENTS");
    std::ofstream(path("qkreorg.wrk/journal.txt"))
        << "qkfee.dta\tqkfee.dta\tF\nqkclient.dta\tqkclient.dta\tF\n";
    console::runInHarness(body, console::HandoverValues::standaloneDefaults(dir_), "");
    EXPECT_EQ(contents("qkclient.dta"), "NEW CLIENTS");
    EXPECT_EQ(contents("qkfee.dta"), "NEW FEES");
    EXPECT_FALSE(std::filesystem::exists(path("qkreorg.wrk/journal.txt")));
  }
  EXPECT_EQ(seenAtStart, "NEW CLIENTS");
}

}  // namespace
}  // namespace reorgtest
