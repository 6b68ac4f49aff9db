/*
 * Finds the next program of a chain, hands text to it and starts it in place of the running one.
 * ProgramFinder searches its directories in order and lists one only when the exact name fails
 * there. handOnText puts text in a memory file whose name can go into the arguments of
 * execProgram; the descriptor behind it stays open until closeHandedOnText is called with that
 * name.
 */
#include "core/console/program_chain.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace console {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFdPrefix = "/dev/fd/";

// An executable regular file.
bool isProgram(const std::string& path) {
  struct stat st;
  // Directories can pass the X_OK test as well, hence the check for a regular file.
  return ::access(path.c_str(), X_OK) == 0 && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names in a directory; none when it cannot be read.
std::vector<std::string> listDirectory(const std::string& path) {
  std::vector<std::string> entries;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) entries.emplace_back(entry->d_name);
  ::closedir(dir);
  return entries;
}

}  // namespace

ProgramFinder::ProgramFinder() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  std::vector<std::string> paths;
  // The running program's own directory comes first, so programs beside it win over those on PATH.
  if (!error) paths.push_back(self.parent_path().string());
  const char* path = std::getenv("PATH");
  std::string_view list = path ? path : "";
  while (!list.empty()) {
    const size_t colon = list.find(':');
    std::string dir(list.substr(0, colon));
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    // An empty element means the current directory: "/a::/b" gives "/a", "." and "/b".
    paths.push_back(dir.empty() ? "." : dir);
  }
  for (std::string& dir : paths) {
    const bool seen = std::any_of(dirs_.begin(), dirs_.end(),
                                  [&](const Directory& known) { return known.path == dir; });
    if (!seen) dirs_.push_back(Directory{std::move(dir), false, {}});
  }
}

// The order of directories outranks the spelling: a name differing only in case in an earlier
// directory beats an exact one in a later directory.
std::string ProgramFinder::find(std::string_view name) {
  for (Directory& dir : dirs_) {
    std::string found = findIn(dir, name);
    if (!found.empty()) return found;
  }
  return "";
}

// An executable file of the directory whose name equals name whatever its case.
std::string ProgramFinder::findIn(Directory& dir, std::string_view name) {
  const std::string wanted(name);
  const std::string exact = dir.path + "/" + wanted;
  if (isProgram(exact)) return exact;
  // The names are read once per finder, so a file added later is found only by its exact spelling.
  if (!dir.listed) list(dir);
  for (const std::string& entry : dir.entries) {
    if (entry.size() != wanted.size() ||
        ::strncasecmp(entry.c_str(), wanted.c_str(), wanted.size()) != 0) {
      continue;
    }
    const std::string candidate = dir.path + "/" + entry;
    if (isProgram(candidate)) return candidate;
  }
  return "";
}

void ProgramFinder::list(Directory& dir) {
  // Set before anything can fail, so an unreadable directory is not tried again.
  dir.listed = true;
  struct stat st;
  if (::stat(dir.path.c_str(), &st) != 0) return;
  dir.device = st.st_dev;
  dir.inode = st.st_ino;
  for (const Directory& other : dirs_) {
    // The same device and inode mean the same directory under another path, such as a link, and
    // its names are copied instead of read again.
    if (&other != &dir && other.listed && other.device == dir.device && other.inode == dir.inode) {
      dir.entries = other.entries;
      return;
    }
  }
  dir.entries = listDirectory(dir.path);
}

std::string findProgram(std::string_view name) {
  return ProgramFinder().find(name);
}

// argv points into the strings of args, and execv needs the null at its end. On success execv does
// not return, so the return is reached only on failure.
std::string execProgram(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return std::strerror(errno);
}

std::string handOnText(const std::string& text, const std::string& label) {
  // Without the close-on-exec flag the descriptor survives execv, so the name still works in the
  // next program.
  int fd = ::memfd_create(label.c_str(), 0);
  if (fd < 0)
    throw std::runtime_error(std::string("cannot hand on ") + label + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot hand on " + label);
    }
    // A write may take only part of the text; the loop goes on from there.
    done += static_cast<size_t>(n);
  }
  return std::string(kFdPrefix) + std::to_string(fd);
}

void closeHandedOnText(const std::string& name) {
  if (!name.starts_with(kFdPrefix)) return;
  int fd = -1;
  std::string_view digits = std::string_view(name).substr(kFdPrefix.size());
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  // Only a complete number above 2 is closed: "/dev/fd/7" closes 7, while "/dev/fd/7x" and the
  // standard streams are left alone.
  if (err == std::errc() && end == digits.data() + digits.size() && fd > 2) ::close(fd);
}

}  // namespace console
