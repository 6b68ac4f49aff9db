// The programs as terminal programs on a real terminal: a terminal smaller than the 80 x 25
// screen and a resize, and a run ended from outside (signals, the terminal closed) leaving
// nothing behind.
#include <signal.h>

#include <optional>

#include "core/console/station_lock.h"
#include "tests/e2e/tmux_fixture.h"

namespace {

using e2e::slurp;
using e2e::Tmux;
namespace fs = std::filesystem;

class TerminalLife : public Tmux {
 protected:
  // A demo office in data/ of the test's directory.
  std::string seedOffice() {
    std::string data = (dir_ / "data").string();
    std::string seed = std::string(BUILD_BIN_DIR) + "/qkseed --out " + data + " --demo >/dev/null";
    EXPECT_EQ(std::system(seed.c_str()), 0);
    return data;
  }
  // The hand-over files a chain made in the test's directory (its TMPDIR).
  std::vector<std::string> chainHandovers() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("qxhandover-")) names.push_back(name);
    }
    return names;
  }
};

// Below 80 x 25 the screen is one line and typed keys are dropped; after the resize the screen
// is repainted with nothing typed into it; escape is still taken while the terminal is small
// (the client field's END), the Enter after it is not.
TEST_F(TerminalLife, SmallTerminalShowsOneLineUntilResized) {
  std::string data = seedOffice();
  start(std::string(BUILD_BIN_DIR) + "/QXFEE --data " + data + " --no-chain", 70, 20);
  ASSERT_TRUE(waitForScreen("this screen needs 80 x 25; it is 70 x 20")) << screen();
  EXPECT_EQ(screen().find("CLIENT:"), std::string::npos) << screen();
  send("1001 Enter");
  resize(80, 25);
  ASSERT_TRUE(waitForScreen("< ADD/CHANGE/DELETE FEE TRANSACTION >")) << screen();
  std::string shown = screen();
  EXPECT_EQ(shown.find("this screen needs"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("ABBOTT"), std::string::npos) << "a key typed while small was taken";
  resize(60, 15);
  ASSERT_TRUE(waitForScreen("it is 60 x 15")) << screen();
  send("Escape");
  send("Enter");
  resize(80, 25);
  ASSERT_TRUE(waitForScreen("CLIENT:      END")) << screen();
  send("Enter");
  EXPECT_EQ(waitForExit(), 0) << slurp(dir_ / "err");
  EXPECT_EQ(slurp(dir_ / "out"), "QXSUB\n");
}

// A run ended by SIGTERM, SIGHUP or the terminal closing, in client maintenance started from the
// fee entry of a menu begun standalone: the chain's hand-over file and the station's scan file
// are removed, the station is free again, the files are consistent, and after a signal the
// status is 1 and the terminal is given back.
TEST_F(TerminalLife, EndedFromOutsideLeavesNothing) {
  struct Case {
    const char* name;
    int signal;  // 0: the terminal closes
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"terminal closed", 0}};
  const std::string server = name_;
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    name_ = server + "-" + std::to_string(++run);
    for (const char* file : {"rc", "pid", "err"}) fs::remove(dir_ / file);
    fs::remove_all(dir_ / "data");
    std::string data = seedOffice();
    start(std::string(BUILD_BIN_DIR) + "/QXSUB --data " + data);
    ASSERT_TRUE(waitForScreen("< MAIN MENU >")) << screen();
    send("1 Enter");
    ASSERT_TRUE(waitForScreen("< ADD/CHANGE/DELETE FEE TRANSACTION >")) << screen();
    send("9999 Enter");
    ASSERT_TRUE(waitForScreen("ADD NEW CLIENT? (Y/N):")) << screen();
    send("Y Enter");
    ASSERT_TRUE(waitForScreen("< ADD NEW CLIENT >")) << screen();
    ASSERT_TRUE(fs::exists(fs::path(data) / "qkfscn01.dta"));
    ASSERT_EQ(chainHandovers().size(), 1u);
    std::optional<console::StationLock> lock;
    EXPECT_EQ(console::StationLock::tryHold(data, 1, lock), console::StationLock::Answer::kBusy);

    pid_t program = pid();
    ASSERT_GT(program, 0);
    if (c.signal) {
      ASSERT_EQ(::kill(program, c.signal), 0);
      EXPECT_EQ(waitForExit(), 1);
      EXPECT_EQ(screen().find("< ADD NEW CLIENT >"), std::string::npos) << screen();
    } else {
      tmux("kill-server");
    }
    ASSERT_TRUE(waitForEnd(program));
    EXPECT_NE(slurp(dir_ / "err").find(": ended"), std::string::npos) << slurp(dir_ / "err");
    EXPECT_FALSE(fs::exists(fs::path(data) / "qkfscn01.dta"));
    EXPECT_TRUE(chainHandovers().empty());
    EXPECT_EQ(console::StationLock::tryHold(data, 1, lock), console::StationLock::Answer::kHeld);
    std::string check = std::string(BUILD_BIN_DIR) + "/qkcheck " + data + " >/dev/null";
    EXPECT_EQ(std::system(check.c_str()), 0);
    tmux("kill-server");
  }
}

}  // namespace
