// The terminal backend on a real terminal: the binaries run in a detached 80 x 25 tmux session
// of their own (its own server socket), keys are sent with send-keys and the screen is read
// with capture-pane.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Tmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux missing";
    name_ = "qxe2e-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / name_;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    tmux("kill-server");
    fs::remove_all(dir_);
  }

  int tmux(const std::string& args) {
    std::string line = "tmux -L " + name_ + " -f /dev/null " + args + " >/dev/null 2>&1";
    return std::system(line.c_str());
  }
  // Starts command in the session under TERM=xterm-256color; its outputs and exit status go to
  // files of the test's directory.
  void start(const std::string& command) {
    std::string inner = "env TERM=xterm-256color LC_ALL=C.UTF-8 " + command + " >" +
                        (dir_ / "out").string() + " 2>" + (dir_ / "err").string() + "; echo $? >" +
                        (dir_ / "rc.tmp").string() + "; mv " + (dir_ / "rc.tmp").string() + " " +
                        (dir_ / "rc").string() + "; sleep 30";
    ASSERT_EQ(tmux("new-session -d -x 80 -y 25 '" + inner + "'"), 0);
  }
  // The pane as text; with "-e" also the colours and attributes as escape sequences.
  std::string screen(const std::string& options = "") {
    std::string line =
        "tmux -L " + name_ + " capture-pane -p " + options + " >" + (dir_ / "pane").string();
    if (std::system(line.c_str()) != 0) return "";
    return slurp(dir_ / "pane");
  }
  // Waits until the screen shows text; false after 10 seconds.
  bool waitForScreen(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  void send(const std::string& key) {
    tmux("send-keys " + key);
    std::this_thread::sleep_for(60ms);
  }
  // The exit status once the command ended; -1 after 10 seconds.
  int waitForExit() {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(dir_ / "rc")) return std::stoi(slurp(dir_ / "rc"));
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }

  std::string name_;
  fs::path dir_;
};

TEST_F(Tmux, QxkeysDeliversThePcCodes) {
  start(std::string(BUILD_BIN_DIR) + "/qxkeys");
  ASSERT_TRUE(waitForScreen("PRESS ANY KEY")) << screen();
  struct Case {
    const char* key;
    const char* code;
  } cases[] = {{"F2", "0 60"},       {"F3", "0 61"},    {"F4", "0 62"},  {"F5", "0 63"},
               {"Left", "0 75"},     {"Right", "0 77"}, {"Up", "0 72"},  {"Down", "0 80"},
               {"IC", "0 82"},       {"DC", "0 83"},    {"End", "0 79"}, {"C-Left", "0 115"},
               {"C-Right", "0 116"}, {"BSpace", "8"},   {"Enter", "13"}, {"Tab", "9"},
               {"a", "97"}};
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
    ASSERT_TRUE(waitForScreen("ERROR # 76  encountered in LINE # 12")) << screen();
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
