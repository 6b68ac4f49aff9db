// qxkeys --edit TYPE WIDTH [VALUE] among the other options, in any order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/temp_dir.h"

namespace {

class QxkeysCommandLine : public testsupport::TempDirTest {};

TEST_F(QxkeysCommandLine, EditTakesTheOtherOptionsInAnyOrder) {
  createFile("keys", "{ENTER}");
  const std::string keys = "--keys " + path("keys");
  // A value of 7 in a numeric field of width 4 is expected as 0007, and with VALUE left out the
  // field starts as 0000. Type A of width 3 starts as three blanks, so its line shows four before
  // the ending name.
  struct Case {
    std::string args;
    const char* out;
  } cases[] = {
      {"--edit N 4 7 --headless " + keys, "0007 EndEnter\n"},
      {"--headless --edit N 4 7 " + keys, "0007 EndEnter\n"},
      {keys + " --edit N 4 7 --headless", "0007 EndEnter\n"},
      {"--edit N 4 --headless " + keys, "0000 EndEnter\n"},
      {keys + " --headless --edit A 3", "    EndEnter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Standard error goes to its own file, which keeps the exact comparison of the output
    // undisturbed.
    std::string line = std::string(BUILD_BIN_DIR) + "/qxkeys " + c.args + " </dev/null >" +
                       path("out") + " 2>" + path("err");
    int raw = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << contents("err");
    EXPECT_EQ(contents("out"), c.out);
  }
}

}  // namespace
