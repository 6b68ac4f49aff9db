// One GlusterFS volume with two FUSE mounts of it, for the tests and benchmarks of several
// machines: each mount is a client with caches of its own, as two workstations are. The volume
// lives in a temporary directory (its brick beside the two mount points) under a name of its
// own; glusterd is started when it does not run. Everything is undone when the object goes: the
// mounts, the volume, the directory, and glusterd when a test started it and it serves nothing
// else. Tests run side by side in processes of their own: one lock file orders their starts and
// stops of the daemon and their volume commands (glusterd refuses a second transaction while one
// runs), and the daemon's pid file beside it says that a test started it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/shell_run.h"

namespace testsupport {

class GlusterVolume {
 public:
  // tuned: every client-side cache of the volume off and the mounts without attribute and entry
  // caching, as the guide sets a share up; otherwise the volume and mounts as installed.
  explicit GlusterVolume(bool tuned) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qxgluster_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      why_ = std::string("no temporary directory: ") + std::strerror(errno);
      return;
    }
    root_ = pattern;
    const DaemonLock lock;
    why_ = build(tuned);
  }
  ~GlusterVolume() {
    const DaemonLock lock;
    undo();
  }
  GlusterVolume(const GlusterVolume&) = delete;
  GlusterVolume& operator=(const GlusterVolume&) = delete;

  // Empty when the volume and both mounts are up; else why not.
  const std::string& why() const { return why_; }
  // True when the machine lacks what the volume needs (FUSE, the GlusterFS packages): a test
  // skips then; any other failure to build the volume is a failure.
  bool unavailable() const { return unavailable_; }
  // The two mount points, each ending with "/".
  std::string mountA() const { return root_ + "/a/"; }
  std::string mountB() const { return root_ + "/b/"; }
  const std::string& name() const { return name_; }

 private:
  // Held while this process starts, stops or asks glusterd to change a volume.
  class DaemonLock {
   public:
    DaemonLock() {
      fd_ = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~DaemonLock() {
      if (fd_ >= 0) ::close(fd_);
    }
    DaemonLock(const DaemonLock&) = delete;
    DaemonLock& operator=(const DaemonLock&) = delete;

   private:
    int fd_ = -1;
  };
  static std::string lockPath() {
    return (std::filesystem::temp_directory_path() / "qxgluster.lock").string();
  }
  // glusterd's pid file when a test started it.
  static std::string daemonPidPath() {
    return (std::filesystem::temp_directory_path() / "qxgluster.glusterd.pid").string();
  }

  // Runs a command; its outcome (the output of both streams in out + err).
  ShellOutcome run(const std::string& command) const { return runShell(command, root_); }
  bool ok(const std::string& command) const { return run(command).status == 0; }

  std::string build(bool tuned) {
    unavailable_ = true;
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0)
      return std::string("FUSE cannot be used here: /dev/fuse: ") + std::strerror(errno);
    ::close(fuse);
    if (!ok("command -v gluster >/dev/null && command -v glusterd >/dev/null &&"
            " command -v mount.glusterfs >/dev/null")) {
      return "GlusterFS is not installed (Debian: glusterfs-server, glusterfs-client)";
    }
    unavailable_ = false;
    if (!ok("gluster --mode=script volume list")) {
      if (!ok("glusterd -p " + daemonPidPath())) return "glusterd does not start";
      bool up = false;
      for (int i = 0; i < 100 && !up; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        up = ok("gluster --mode=script volume list");
      }
      if (!up) return "glusterd does not answer";
    }
    sweepLeftovers();
    const std::string host = hostName();
    static int counter = 0;
    name_ = "qxt" + std::to_string(::getpid()) + "n" + std::to_string(++counter);
    std::filesystem::create_directories(root_ + "/brick");
    std::filesystem::create_directories(root_ + "/a");
    std::filesystem::create_directories(root_ + "/b");
    ShellOutcome made = run("gluster --mode=script volume create " + name_ + " " + host + ":" +
                            root_ + "/brick force");
    if (made.status != 0) return "volume create: " + made.out + made.err;
    created_ = true;
    if (tuned &&
        !ok("gluster --mode=script volume set " + name_ +
            " performance.write-behind off performance.read-ahead off performance.io-cache off"
            " performance.quick-read off performance.stat-prefetch off"
            " performance.open-behind off performance.readdir-ahead off performance.nl-cache "
            "off")) {
      return "volume set refused";
    }
    ShellOutcome started = run("gluster --mode=script volume start " + name_);
    if (started.status != 0) return "volume start: " + started.out + started.err;
    const std::string options = tuned ? " -o attribute-timeout=0,entry-timeout=0" : "";
    for (const std::string& point : {mountA(), mountB()}) {
      ShellOutcome mounted =
          run("mount -t glusterfs" + options + " " + host + ":/" + name_ + " " + point);
      if (mounted.status != 0) return "mount: " + mounted.out + mounted.err;
      mounted_.push_back(point);
    }
    return "";
  }

  // Undoes the volumes of earlier runs that were killed before they could (their process is
  // gone): the names of this helper hold the process id.
  void sweepLeftovers() const {
    std::istringstream names(run("gluster --mode=script volume list").out);
    for (std::string name; std::getline(names, name);) {
      std::smatch m;
      if (!std::regex_match(name, m, std::regex("qxt([0-9]+)n[0-9]+"))) continue;
      const pid_t owner = static_cast<pid_t>(std::stol(m[1]));
      if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
      const std::string info = run("gluster --mode=script volume info " + name).out;
      std::smatch brick;
      const bool known =
          std::regex_search(info, brick, std::regex("Brick1: [^:]+:(/[^\n]*)/brick"));
      if (known) {
        for (const char* point : {"/a", "/b"}) ok("umount -l " + brick[1].str() + point);
      }
      ok("gluster --mode=script volume stop " + name + " force");
      ok("gluster --mode=script volume delete " + name);
      if (known && brick[1].str().find("/qxgluster_") != std::string::npos) {
        std::error_code ignored;
        std::filesystem::remove_all(brick[1].str(), ignored);
      }
    }
  }

  static std::string hostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
  }

  void undo() {
    if (root_.empty()) return;
    for (const std::string& point : mounted_) {
      if (!ok("umount " + point)) ok("umount -l " + point);
    }
    if (created_) {
      ok("gluster --mode=script volume stop " + name_ + " force");
      ok("gluster --mode=script volume delete " + name_);
    }
    const ShellOutcome volumes = run("gluster --mode=script volume list");
    if ((volumes.out + volumes.err).find("No volumes") != std::string::npos)
      stopDaemonATestStarted();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  static void stopDaemonATestStarted() {
    const pid_t pid = std::atoi(slurp(daemonPidPath()).c_str());
    if (pid <= 0) return;
    if (slurp("/proc/" + std::to_string(pid) + "/comm") == "glusterd\n" &&
        ::kill(pid, SIGTERM) == 0) {
      // The next test must not find a daemon on its way out.
      for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::error_code ignored;
    std::filesystem::remove(daemonPidPath(), ignored);
  }

  std::string root_;
  std::string why_;
  std::string name_;
  std::vector<std::string> mounted_;
  bool created_ = false;
  bool unavailable_ = false;
};

}  // namespace testsupport
