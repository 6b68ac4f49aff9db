/*
 * Carries a report's bytes to a file, a printer path or a printer command, gathering them in a
 * block first. Full blocks leave through spill() and a part block through flush(), both by way of
 * writeOut(), which repeats until the bytes are taken. A failed open or write goes to report() and
 * is tried again when that returns. For a command, job_ keeps what the running one has taken, so
 * that restartJob() can send it once more.
 */
#include "core/report/report_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/records/error_sink.h"
#include "core/records/safe_open.h"
#include "core/report/report_file_open.h"
#include "core/report/report_sink.h"

extern char** environ;

namespace report {
namespace {

// Ignores SIGPIPE while it lives, so that a printer command that has ended makes a write fail
// instead of ending this program.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  // Puts back what was set before, so the nested writeOut() calls made through restartJob() unwind
  // in order.
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

}  // namespace

ReportChannel::~ReportChannel() {
  abandon();
}

void ReportChannel::openFile(const std::string& path) {
  printer_ = false;
  target_ = PrinterTarget{{}, path};
  name_ = path;
  // Overwrites fd_, so the channel must not be open already. The loop ends with a descriptor, or
  // with an exception if the trap throws one.
  while ((fd_ = openTarget()) < 0) {
    report(records::errorNumberFromErrno(-fd_), kLocationOpenFile,
           records::describeOpenError(-fd_));
  }
  struct stat st;
  obeysControls_ = ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode);
}

void ReportChannel::openPrinter(std::string_view device) {
  printer_ = true;
  obeysControls_ = true;
  target_ = printerTarget(device);
  name_ = std::string(device);
  for (;;) {
    if (!target_.command.empty()) {
      // Reports its own failures and leaves fd_ negative, which brings the loop round again.
      startCommand();
      if (fd_ >= 0) return;
    } else {
      fd_ = openTarget();
      if (fd_ >= 0) return;
      report(records::kErrDeviceFault, kLocationOpenPrinter, records::describeOpenError(-fd_));
    }
  }
}

int ReportChannel::openTarget() {
  if (target_.path.empty()) return -ENOENT;
  return openReportFile(target_.path, true);
}

void ReportChannel::startCommand() {
  job_.clear();
  int pipeFds[2];
  // Close-on-exec keeps the write end out of the command; holding one itself, it would never see
  // its input end, and waitForCommand() would hang.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    report(records::kErrDeviceFault, kLocationOpenPrinter, std::strerror(errno));
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  // What the command says ("request id is ...") would land on the program's screen; a pipe or
  // file on standard output gets it.
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::isatty(fd)) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  for (const std::string& word : target_.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  // posix_spawnp returns the error number instead of setting errno. This program's read end is
  // closed by now, so a write fails with EPIPE once nobody reads the pipe.
  if (spawned != 0) {
    ::close(pipeFds[1]);
    report(records::kErrDeviceFault, kLocationOpenPrinter,
           target_.command.front() + ": " + std::strerror(spawned));
    return;
  }
  child_ = pid;
  fd_ = pipeFds[1];
}

int ReportChannel::waitForCommand() {
  // Without a command, the 0 reads as a normal exit with status 0.
  if (child_ < 0) return 0;
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  return status;
}

// With 65,000 bytes buffered and 200,000 coming, 536 fill the block and spill() sends it; of the
// 199,464 left, three blocks (196,608) go out directly and 2,856 are gathered. Bytes that just
// fill the block stay until the next room().
void ReportChannel::writeLarge(std::string_view bytes) {
  room();  // a full block goes first
  const size_t first = std::min(bytes.size(), kChannelBlock - used_);
  std::memcpy(block_ + used_, bytes.data(), first);
  used_ += first;
  bytes.remove_prefix(first);
  if (bytes.empty()) return;
  spill();
  // What is left follows a full block: whole blocks straight from the caller, the rest gathered.
  const size_t whole = bytes.size() - bytes.size() % kChannelBlock;
  if (whole > 0) writeOut(bytes.substr(0, whole));
  bytes.remove_prefix(whole);
  std::memcpy(block_, bytes.data(), bytes.size());
  used_ = bytes.size();
}

void ReportChannel::spill() {
  writeOut(std::string_view(block_, kChannelBlock));
  used_ -= kChannelBlock;
  // used_ is now the overrun, at most a piece, so the two areas cannot overlap: 65,600 buffered
  // bytes leave 64 to move.
  std::memcpy(block_, block_ + kChannelBlock, used_);
}

void ReportChannel::flush() {
  if (used_ == 0 || fd_ < 0) return;
  writeOut(std::string_view(block_, used_));
  used_ = 0;
}

void ReportChannel::writeOut(std::string_view bytes) {
  PipeSignalIgnored ignored;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n >= 0) {
      // Records only what this write took, so job_ and the remaining bytes together make up the
      // job without gap or repeat.
      if (child_ >= 0) job_.append(bytes.data(), static_cast<size_t>(n));
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (!printer_) {
      report(records::errorNumberFromErrno(error), kLocationWriteFile, std::strerror(error));
      continue;
    }
    const bool commandEnded = child_ >= 0 && error == EPIPE;
    bool failed = false;
    if (commandEnded) {
      ::close(fd_);
      fd_ = -1;
      const int status = waitForCommand();
      failed = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    report(records::kErrDeviceFault, kLocationWritePrinter,
           commandEnded ? "the printer command ended early" : std::strerror(error));
    // After a failure restartJob() resends job_ and the loop goes on with the rest. After a good
    // exit startCommand() clears job_, and the new command gets the rest alone.
    if (failed) {
      restartJob();
    } else if (commandEnded) {
      while (fd_ < 0) startCommand();
    }
  }
}

void ReportChannel::restartJob() {
  // Moved out first because startCommand() clears job_ and writeOut() builds it up again, ready
  // for another failure.
  const std::string job = std::move(job_);
  job_.clear();
  while (fd_ < 0) startCommand();
  writeOut(job);
}

void ReportChannel::close() {
  if (fd_ < 0) return;
  flush();
  for (;;) {
    const bool command = child_ >= 0;
    // Closing ends the command's input, so it has to come before the wait. Whether there was a
    // command is noted earlier because waitForCommand() resets child_.
    const int closed = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    const int status = waitForCommand();
    used_ = 0;
    if (command && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      // The command took every byte and failed (lp refused the job): after the key the whole
      // job goes to the command again.
      report(records::kErrDeviceFault, kLocationClosePrinter, "the printer command failed");
      restartJob();
      continue;
    }
    if (closed != 0 && closed != EINTR) {
      report(printer_ ? records::kErrDeviceFault : records::errorNumberFromErrno(closed),
             printer_ ? kLocationClosePrinter : kLocationWriteFile, std::strerror(closed));
    }
    break;
  }
  job_.clear();
}

void ReportChannel::abandon() {
  // A file keeps what was made of it; nothing is reported any more, a failure is let go.
  for (size_t at = 0; !printer_ && fd_ >= 0 && at < used_;) {
    const ssize_t n = ::write(fd_, block_ + at, used_ - at);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) at += static_cast<size_t>(n);
  }
  used_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Still reaps the command, whose input ended with the close above; its status is ignored.
  waitForCommand();
}

void ReportChannel::report(int errorNumber, int location, const std::string& what) {
  records::errorSink().ioFailure(errorNumber, location, name_ + ": " + what);
}

}  // namespace report
