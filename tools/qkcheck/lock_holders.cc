/*
 * Reports which lock files of a directory are held, and by whom. lockReport picks the files by
 * upper-cased name and sorts them; heldLockFile probes each without taking a lock and returns its
 * stat when one is held. holdersOf then matches the device and inode of that stat against the open
 * descriptors under /proc, and descriptorHoldsLock separates a holder from a process that merely
 * has the file open. Locks can change between these steps, so the report describes a moment, not a
 * fixed state.
 */
#include "tools/qkcheck/lock_holders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "core/records/lock_service.h"

namespace qkcheck {
namespace {

namespace fs = std::filesystem;

constexpr size_t kCommandRoom = 100;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The lock files of the suite by their upper-case names: the named locks and QXSTATNN.LCK.
bool isLockFileName(const std::string& name) {
  // lockName gives eight characters of name padded with blanks, then the extension: "QXLOCK  DTA"
  // is compared as "QXLOCK.DTA".
  for (int id = 1; id <= 5; ++id) {
    const std::string lock = records::lockName(id);
    std::string base = lock.substr(0, 8);
    base.erase(base.find_last_not_of(' ') + 1);
    if (name == base + "." + lock.substr(8)) return true;
  }
  // Six letters, two digits and ".LCK" make 12 characters; testing the size first keeps the reads
  // of name[6] and name[7] in range.
  return name.size() == 12 && name.starts_with("QXSTAT") && name.ends_with(".LCK") &&
         std::isdigit(static_cast<unsigned char>(name[6])) &&
         std::isdigit(static_cast<unsigned char>(name[7]));
}

// True when some open file description holds a lock on the file; the file is opened without
// following a link and without blocking, and only a regular file is asked.
std::optional<struct stat> heldLockFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  struct flock probe = {};
  // A write lock conflicts with read and write locks alike, and the zeroed start and length span
  // the whole file, so a lock on any byte is found. F_OFD_GETLK sets no lock: it overwrites probe
  // with a conflicting one, or sets its type to F_UNLCK when there is none.
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  if (!held) return std::nullopt;
  return st;
}

// True when the descriptor's open file description holds a lock (its fdinfo lists it).
bool descriptorHoldsLock(const fs::path& fdinfo) {
  std::ifstream in(fdinfo);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("lock:")) return true;
  }
  return false;
}

std::string commandOf(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/cmdline", std::ios::binary);
  std::string command((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!command.empty() && command.back() == '\0') command.pop_back();
  // The arguments are separated by zero bytes, which become blanks here; the other control
  // characters follow below, so that a command with a line break in it still fills one line of the
  // report.
  std::replace(command.begin(), command.end(), '\0', ' ');
  for (char& c : command) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return command.substr(0, kCommandRoom);
}

// "process 4242: QXFEE --handover ..." for each process of this machine whose descriptor of the
// file holds its lock.
std::vector<std::string> holdersOf(const struct stat& file) {
  std::vector<std::string> holders;
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
    std::error_code fdError;
    for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
      struct stat st;
      // stat follows the descriptor's link to the open file itself; device and inode identify it
      // whatever path the process used.
      if (::stat(fd.path().c_str(), &st) != 0 || st.st_dev != file.st_dev ||
          st.st_ino != file.st_ino) {
        continue;
      }
      if (descriptorHoldsLock(process.path() / "fdinfo" / fd.path().filename())) {
        holders.push_back("process " + pid + ": " + commandOf(pid));
        // One line a process is enough, even when several of its descriptors hold the lock.
        break;
      }
    }
  }
  return holders;
}

}  // namespace

std::vector<std::string> lockReport(const std::string& dir) {
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    const std::string name = upper(entry.path().filename().string());
    if (isLockFileName(name)) files.emplace_back(name, entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> lines;
  for (const auto& [name, path] : files) {
    const std::optional<struct stat> held = heldLockFile(path);
    if (!held) continue;
    const std::vector<std::string> holders = holdersOf(*held);
    if (holders.empty()) {
      lines.push_back(name +
                      ": held, by no process of this machine (another machine of the share)");
    }
    for (const std::string& holder : holders) lines.push_back(name + ": held by " + holder);
  }
  if (lines.empty()) lines.push_back("no lock of the suite is held in " + dir);
  return lines;
}

}  // namespace qkcheck
