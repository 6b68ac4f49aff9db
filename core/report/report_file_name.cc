/*
 * Turns a typed report name into a path that matches the spelling on disk. The name is first made
 * native, then rebuilt from left to right, one component at a time, so that each directory is
 * looked up inside the path already resolved. Only the file system is consulted, and nothing is
 * created.
 */
#include "core/report/report_file_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

#include "core/records/client_files.h"
#include "core/records/native_path.h"

namespace report {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters: std::tolower is undefined for negative char values other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of directory that is named component whatever its case; empty when there is none.
std::string entryIgnoringCase(const std::string& directory, std::string_view component) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (sameIgnoringCase(entry->d_name, component)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string resolvedReportPath(std::string_view name) {
  const std::string native = records::nativePath(name);
  std::string path;
  size_t start = 0;
  if (!native.empty() && native[0] == '/') {
    path = "/";
    start = 1;
  }
  bool missing = false;
  // With "data/Report.txt" on disk, "DATA/REPORT.TXT" resolves to that spelling. If data holds no
  // such file, the result is "data/REPORT.TXT".
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string_view component = std::string_view(native).substr(start, end - start);
    std::string next(component);
    const bool plain = component.empty() || component == "." || component == "..";
    // An exact match wins over one in another case. Once a component is missing, nothing below it
    // can exist, so the search stops.
    if (!plain && !missing && !exists(path + next)) {
      next = entryIgnoringCase(path, component);
      missing = next.empty();
      if (missing) next = std::string(component);
    }
    path += next;
    if (end < native.size()) path += '/';
    start = end + 1;
  }
  return path;
}

std::string reportFilePath(std::string_view prefix, std::string_view name) {
  return resolvedReportPath(prefix.empty() ? std::string(name)
                                           : records::dataFileName(prefix, name));
}

}  // namespace report
