// A detached 80 x 25 tmux session of its own (a server of its own socket name), for the tests
// that run a program on a real terminal: the keys go in with send-keys, the screen comes back
// with capture-pane.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {

// The whole contents of a file.
inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TmuxSession {
 public:
  // The session's server is named for name and the process; pane is the file capture-pane
  // writes to.
  TmuxSession(const std::string& name, std::string pane)
      : server_(name + "-" + std::to_string(::getpid())), pane_(std::move(pane)) {}
  // Ends what runs in the pane first (SIGTERM to the program, then to the shell's pause), waiting
  // up to 10 seconds, so that a program is not still removing its work files when the test
  // removes their directory.
  ~TmuxSession() {
    const std::string pane =
        "\"$(tmux -L " + server_ + " list-panes -F '#{pane_pid}' 2>/dev/null)\"";
    for (int i = 0; i < 200 && shell("pgrep -P " + pane); ++i) {
      if (!shell("pkill -TERM -P " + pane)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    tmux("kill-server");
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  // Runs the shell command in a new 80 x 25 session; false when tmux refuses.
  bool start(const std::string& command) {
    return tmux("new-session -d -x 80 -y 25 '" + command + "'") == 0;
  }
  std::string screen() const {
    const std::string command = "tmux -L " + server_ + " capture-pane -p >" + pane_;
    if (std::system(command.c_str()) != 0) return "";
    return slurp(pane_);
  }
  // Waits up to 10 seconds for text to show.
  bool waitFor(const std::string& text) const {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void send(const std::string& keys) {
    tmux("send-keys " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  }
  // Waits up to 10 seconds for a file to appear.
  static bool waitForFile(const std::string& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::filesystem::exists(path);
  }

 private:
  // True when the shell command succeeds; its output is dropped.
  static bool shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }
  int tmux(const std::string& args) const {
    return std::system(
        ("tmux -L " + server_ + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
  }

  std::string server_;
  std::string pane_;
};

// The shell command that runs a program of the build on a terminal with the hand-over file,
// leaving its standard output, error and exit status in dir/out, dir/err and dir/rc.
inline std::string terminalCommand(const std::string& program, const std::string& handover,
                                   const std::string& dir) {
  return "env TERM=xterm-256color LC_ALL=C.UTF-8 " + program + " --handover " + handover +
         " --no-chain >" + dir + "out 2>" + dir + "err; echo $? >" + dir + "rc.tmp; mv " + dir +
         "rc.tmp " + dir + "rc; sleep 30";
}

}  // namespace testsupport
