// F1 in every program on a real terminal: a box over the first screen lists the keys of the
// field and the screen at hand; the next key closes it, does nothing else, and the screen is as
// it was.
#include "tests/e2e/tmux_fixture.h"

namespace {

using e2e::slurp;
using e2e::Tmux;
using namespace std::chrono_literals;

TEST_F(Tmux, F1ShowsTheKeysOfEveryProgramAndLeavesTheScreenAsItWas) {
  const std::string data = (dir_ / "data").string();
  ASSERT_EQ(std::system((std::string(BUILD_BIN_DIR) + "/qkseed --quiet --out " + data +
                         " --demo >/dev/null 2>&1")
                            .c_str()),
            0);
  struct Case {
    const char* program;
    const char* firstScreen;  // shown once the program waits for its first key
    const char* section;      // the program's own section of the help
  } cases[] = {
      {"QXFEE", "CLIENT:", "FEE ENTRY:"},
      {"QXEXP", "CLIENT:", "COST/PAYMENT ENTRY:"},
      {"QXWIPD", "(D/P/S):", "WORK-IN-PROCESS REPORT:"},
      {"QXREORG", "TRANSACTIONS? (Y/N):", "REORGANIZATION:"},
      {"QXBUDPUR", "(D/P/S):", "BUDGET REPORT AND ARCHIVE PURGE:"},
      {"QXSUB", "ENTER SELECTION (1-8):", "MENU:"},
  };
  const std::string server = name_;
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    name_ = server + "-" + std::to_string(++run);
    start(std::string(BUILD_BIN_DIR) + "/" + c.program + " --data " + data + " --no-chain");
    ASSERT_TRUE(waitForScreen(c.firstScreen)) << screen();
    std::this_thread::sleep_for(200ms);
    const std::string before = screen();
    send("F1");
    ASSERT_TRUE(waitForScreen("KEYS (F1)")) << screen();
    const std::string box = screen();
    EXPECT_NE(box.find("THIS FIELD:"), std::string::npos) << box;
    EXPECT_NE(box.find(c.section), std::string::npos) << box;
    EXPECT_NE(box.find("ANY KEY CLOSES THIS BOX"), std::string::npos) << box;
    send("x");
    ASSERT_TRUE(waitForScreen(c.firstScreen)) << screen();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(screen(), before);
    tmux("kill-server");
  }
}

}  // namespace
