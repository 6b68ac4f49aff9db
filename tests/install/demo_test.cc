// make demo as a newcomer runs it, read from the Makefile's own recipe (make -n): it builds the
// programs only, seeds the demo office, and opens the menu with the office's hand-over values;
// the menu is then run headless from the recipe's command line, into the nightly report, whose
// headings carry the demo office's firm name and date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/shell_run.h"
#include "tests/support/temp_dir.h"

namespace {

class Demo : public testsupport::TempDirTest {
 protected:
  // The recipe's commands for this build and a demo office in the test's folder.
  std::vector<std::string> recipe(const std::string& demoArgs) const {
    const testsupport::ShellOutcome dry = testsupport::runShell(
        "make -s -n -C " + std::string(SOURCE_DIR) + " demo BUILD=" + BUILD_DIR +
            " DEMO_DATA=" + path("demo") + " DEMO_ARGS='" + demoArgs + "'",
        dir_);
    EXPECT_EQ(dry.status, 0) << dry.err;
    std::vector<std::string> lines;
    std::istringstream in(dry.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(Demo, BuildsOnlyTheProgramsAndOpensTheMenuWithTheOfficesHandOver) {
  if (testsupport::runShell("command -v make", dir_).status != 0) GTEST_SKIP() << "no make here";
  createFile("keys.txt",
             "3{ENTER}" + testsupport::slurp(std::string(SOURCE_DIR) + "/docs/nightly-wip.keys") +
                 "8{ENTER}");
  const std::vector<std::string> commands =
      recipe("--headless --keys " + path("keys.txt") + " --screen-dump " + path("screen.txt"));
  std::vector<std::string> run;
  for (const std::string& c : commands) {
    if (c.starts_with("cmake --build")) {
      EXPECT_NE(c.find("--target programs"), std::string::npos) << c;
    } else if (!c.starts_with("cmake -S")) {
      run.push_back(c);
    }
  }
  ASSERT_EQ(run.size(), 2u);  // the seed, the menu
  EXPECT_NE(run[1].find("QXSUB --handover " + path("demo") + "/handover.txt"), std::string::npos)
      << run[1];
  for (const std::string& c : run) {
    const testsupport::ShellOutcome done =
        testsupport::runShell("cd " + std::string(SOURCE_DIR) + " && " + c, dir_);
    ASSERT_EQ(done.status, 0) << c << "\n" << done.err;
  }
  const std::string report = testsupport::slurp(path("demo/WIPNIGHT.TXT"));
  EXPECT_NE(report.find("HARTWELL & LANE, ATTORNEYS AT LAW"), std::string::npos);
  EXPECT_NE(report.find("DATE: 12/01/26"), std::string::npos) << report.substr(0, 400);
}

}  // namespace
