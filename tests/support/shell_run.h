// Running a command line in the shell from a test, with its standard output, standard error and
// exit status caught; and reading a whole file.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

struct ShellOutcome {
  int status = -1;  // the exit status; -1 when the command did not exit (a signal)
  std::string out;
  std::string err;
};

// The whole contents of a file ("" when it cannot be read).
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs command with its outputs caught in the files out and err of the directory scratch.
inline ShellOutcome runShell(const std::string& command, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "out", err = scratch / "err";
  const int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

}  // namespace testsupport
