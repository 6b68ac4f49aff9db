// Real-terminal runs of the binaries: each test gets a detached tmux session on a server of its
// own (its own socket) and a directory of its own; keys go in with send-keys, the screen comes
// back with capture-pane, and a started command leaves its outputs, exit status and process id
// in files of that directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/shell_run.h"

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::slurp;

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
  // Starts command in a session of columns x rows under TERM=xterm-256color, TMPDIR the test's
  // directory; its outputs, exit status (rc) and process id (pid) go to files of that directory.
  void start(const std::string& command, int columns = 80, int rows = 25) {
    std::ofstream(dir_ / "run.sh")
        << "cd " << dir_.string() << "\n"
        << "sh -c 'echo $$ >pid.tmp; mv pid.tmp pid; exec env TERM=xterm-256color LC_ALL=C.UTF-8 "
        << "TMPDIR=" << dir_.string() << " \"$@\"' sh " << command << " >out 2>err\n"
        << "echo $? >rc.tmp; mv rc.tmp rc; sleep 30\n";
    ASSERT_EQ(tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                   " 'sh " + (dir_ / "run.sh").string() + "'"),
              0);
  }
  // The window's new size, as when the user resizes the terminal.
  void resize(int columns, int rows) {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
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
  // The process id of the started command; 0 when it did not start within 10 seconds.
  pid_t pid() {
    for (int i = 0; i < 200 && !fs::exists(dir_ / "pid"); ++i) std::this_thread::sleep_for(50ms);
    return fs::exists(dir_ / "pid") ? static_cast<pid_t>(std::stol(slurp(dir_ / "pid"))) : 0;
  }
  // True once the process is gone (within 10 seconds).
  static bool waitForEnd(pid_t process) {
    for (int i = 0; i < 200; ++i) {
      if (::kill(process, 0) != 0) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  std::string name_;
  fs::path dir_;
};

}  // namespace e2e
