#include "core/console/program_chain.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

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

// An executable file of the directory whose name equals name whatever its case.
std::string findIn(const fs::path& dir, std::string_view name) {
  std::error_code error;
  fs::path exact = dir / std::string(name);
  if (::access(exact.c_str(), X_OK) == 0 && fs::is_regular_file(exact, error)) return exact;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (entry.size() == name.size() &&
        ::strncasecmp(entry.c_str(), std::string(name).c_str(), name.size()) == 0 &&
        ::access(it->path().c_str(), X_OK) == 0 && it->is_regular_file(error)) {
      return it->path().string();
    }
  }
  return "";
}

}  // namespace

std::string findProgram(std::string_view name) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::string found = findIn(self.parent_path(), name);
    if (!found.empty()) return found;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    std::string found = findIn(dir.empty() ? "." : dir, name);
    if (!found.empty()) return found;
  }
  return "";
}

std::string execProgram(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return std::strerror(errno);
}

std::string handOnText(const std::string& text, const std::string& label) {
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
    done += static_cast<size_t>(n);
  }
  return std::string(kFdPrefix) + std::to_string(fd);
}

void closeHandedOnText(const std::string& name) {
  if (!name.starts_with(kFdPrefix)) return;
  int fd = -1;
  std::string_view digits = std::string_view(name).substr(kFdPrefix.size());
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  if (err == std::errc() && end == digits.data() + digits.size() && fd > 2) ::close(fd);
}

}  // namespace console
