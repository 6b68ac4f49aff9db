// The terminal backend on a real terminal, in a detached 80 x 25 tmux session: the PC key codes
// and the colours of the error screen.
#include "tests/e2e/tmux_fixture.h"

namespace {

using e2e::slurp;
using e2e::Tmux;
namespace fs = std::filesystem;

TEST_F(Tmux, QxkeysDeliversThePcCodes) {
  start(std::string(BUILD_BIN_DIR) + "/qxkeys");
  ASSERT_TRUE(waitForScreen("PRESS ANY KEY")) << screen();
  struct Case {
    const char* key;
    const char* code;
  } cases[] = {{"F1", "0 59"},      {"F2", "0 60"},       {"F3", "0 61"},    {"F4", "0 62"},
               {"F5", "0 63"},      {"Left", "0 75"},     {"Right", "0 77"}, {"Up", "0 72"},
               {"Down", "0 80"},    {"IC", "0 82"},       {"DC", "0 83"},    {"End", "0 79"},
               {"C-Left", "0 115"}, {"C-Right", "0 116"}, {"BSpace", "8"},   {"Enter", "13"},
               {"Tab", "9"},        {"a", "97"}};
  std::string expected;
  for (const Case& c : cases) {
    send(c.key);
    expected += std::string(c.code) + "\n";
  }
  ASSERT_TRUE(waitForScreen("LAST KEY: 97")) << screen();
  send("Escape");
  send("Escape");
  EXPECT_EQ(waitForExit(), 0) << slurp(dir_ / "err");
  EXPECT_EQ(slurp(dir_ / "out"), expected + "27\n27\n");
}

// The error screen drawn on the terminal: highlight (colour 15) as bright white, or as bold when
// NO_COLOR asks for no colours, also when the menu's highlight is a dark colour (2, green).
TEST_F(Tmux, ErrorScreenOnTheTerminal) {
  std::string missing = (dir_ / "missing").string() + "/";
  std::ofstream(dir_ / "green") << "8 highlightColour = 2\n21 dataPath = " << missing << "\n";
  struct Case {
    std::string environment;
    std::string start;
    const char* highlight;
  } cases[] = {{"", "--data " + missing, "\033[97m"},
               {"NO_COLOR=1", "--data " + missing, "\033[1m"},
               {"", "--handover " + (dir_ / "green").string(), "\033[32m"},
               {"NO_COLOR=1", "--handover " + (dir_ / "green").string(), "\033[1m"}};
  // Each case gets a tmux server of its own: a server just killed may still hold its socket.
  const std::string server = name_;
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + " " + c.start);
    name_ = server + "-" + std::to_string(++run);
    fs::remove(dir_ / "rc");
    start("env " + c.environment + " " + TEST_BIN_DIR + "/qxprobe --no-chain " + c.start);
    ASSERT_TRUE(waitForScreen("ERROR # 76  encountered in LINE # 2101")) << screen();
    std::string shown = screen();
    EXPECT_NE(shown.find("Refer to the HELP Section in your ZEF manual"), std::string::npos);
    EXPECT_NE(shown.find("DEPRESS ANY KEY TO CONTINUE"), std::string::npos);
    std::string coloured = screen("-e");
    size_t error = coloured.find("ERROR #");
    ASSERT_NE(error, std::string::npos);
    EXPECT_NE(coloured.rfind(c.highlight, error), std::string::npos) << coloured.substr(0, error);
    send("x");
    EXPECT_EQ(waitForExit(), 1) << slurp(dir_ / "err");
    EXPECT_EQ(slurp(dir_ / "out"), "QXSUB\n");
    tmux("kill-server");
  }
}

}  // namespace
