/*
 * Turns a device value into a command or a path and delivers text to it. printerTarget decides
 * which of the two fields is filled, and sendToPrinter branches on that choice, the path first. A
 * command gets the text through a pipe, a path through an opened file, and writeAll does the
 * writing for both. Failures travel back as errno values, with 0 for success.
 */
#include "apps/verify/report_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

extern char** environ;

namespace verifylist {
namespace {

constexpr std::string_view kPrinterCommand = "lp";

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// One trailing colon is dropped before the comparison, so "lpt1:" matches LPT1, and ":" alone
// counts as the empty name.
bool dosPrinterName(std::string_view device) {
  std::string name = upper(device);
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name.empty() || name == "PRN" || name == "LPT1" || name == "LPT2" || name == "LPT3";
}

// Splits at white space and gives quotes no meaning: lp -d "a b" becomes four words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// Writes all of text to fd; 0, else the errno.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take part of the text; dropping the accepted bytes makes the next round continue
    // where it stopped.
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Runs the command with text on its standard input; SIGPIPE is ignored meanwhile, so that a
// command that ends early is a failed write, not the end of this program.
int runCommand(const std::vector<std::string>& command, std::string_view text) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return errno;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  // Without this the command would hold the write end of its own input pipe and never see the end
  // of input.
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  // The pointers borrow the strings of command, which outlive the call.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH, and returns the error number itself instead of setting errno.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  if (spawned != 0) {
    ::close(pipeFds[1]);
    return spawned;
  }
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  // The write end has to be closed before the wait below, since a command that reads to the end of
  // its input would not finish otherwise.
  const int written = writeAll(pipeFds[1], text);
  ::close(pipeFds[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  // The wait is repeated when a signal interrupts it, and it happens after a failed write too, so
  // that no zombie is left.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A write error takes precedence over the exit status.
  if (written != 0) return written;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : EIO;
}

int writePath(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = writeAll(fd, text);
  // close can report a late write error; an earlier error is kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

PrinterTarget printerTarget(std::string_view device) {
  PrinterTarget target;
  if (!device.empty() && device[0] == '|') {
    target.command = words(device.substr(1));
  } else if (dosPrinterName(device)) {
    target.command = {std::string(kPrinterCommand)};
  } else {
    target.path = std::string(device);
  }
  return target;
}

int sendToPrinter(const PrinterTarget& target, std::string_view text) {
  if (!target.path.empty()) return writePath(target.path, text);
  // A device of "|" with no words after it arrives here with both fields empty.
  if (target.command.empty()) return ENOENT;
  return runCommand(target.command, text);
}

int writeTextFile(const std::string& path, std::string_view text) {
  return writePath(path, text);
}

}  // namespace verifylist
