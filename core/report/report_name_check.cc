/*
 * Decides whether a report path would land on a file of the suite. namesSuiteFile turns the
 * suite's directories into device and inode pairs, then climbs from the file towards the root,
 * looking for a suite name directly inside one of them. The file's own name needs prefix and
 * extension, or must be a lock name; for a folder above it the prefix is enough.
 */
#include "core/report/report_name_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "core/records/native_path.h"

namespace report {
namespace {

constexpr std::array<std::string_view, 4> kSuitePrefixes = {"qk", "zj", "wv", "qx"};
constexpr std::array<std::string_view, 5> kSuiteExtensions = {".dta", ".key", ".new", ".lck",
                                                              ".wrk"};
// The named locks of the sibling products (the suite's own, QXLOCK.DTA, has its prefix).
constexpr std::array<std::string_view, 4> kLockFiles = {"wnlock.dta", "kvlock.dta", "pzlock.dta",
                                                        "hmlock.dta"};

std::string lowerCase(std::string text) {
  // tolower needs an unsigned char value; a negative char would be undefined behaviour.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool hasSuitePrefix(const std::string& lower) {
  return std::any_of(kSuitePrefixes.begin(), kSuitePrefixes.end(),
                     [&](std::string_view p) { return lower.starts_with(p); });
}

bool isSuiteFileName(const std::string& name) {
  const std::string lower = lowerCase(name);
  if (std::find(kLockFiles.begin(), kLockFiles.end(), lower) != kLockFiles.end()) return true;
  // QK1.DTA is taken by prefix and extension, QK1.TXT is not; the lock names above lack a suite
  // prefix and so need their own list.
  return hasSuitePrefix(lower) &&
         std::any_of(kSuiteExtensions.begin(), kSuiteExtensions.end(),
                     [&](std::string_view e) { return lower.ends_with(e); });
}

// Device and inode together identify a directory, so links to it and different spellings of its
// path compare equal.
struct DirectoryId {
  dev_t device;
  ino_t inode;
  bool operator==(const DirectoryId&) const = default;
};

bool idOf(const std::filesystem::path& dir, DirectoryId& id) {
  struct stat info {};
  if (::stat(dir.empty() ? "." : dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

}  // namespace

bool namesSuiteFile(const std::string& path, std::span<const std::string> directories) {
  std::vector<DirectoryId> suite;
  for (const std::string& dir : directories) {
    DirectoryId id{};
    // A directory that does not exist is left out and so matches nothing.
    if (idOf(records::nativePath(dir), id)) suite.push_back(id);
  }
  // From the file up to the root: a suite directory with a suite name just below it on the way.
  const std::filesystem::path full = std::filesystem::absolute(path).lexically_normal();
  std::string below = full.filename().string();
  bool file = true;
  for (std::filesystem::path dir = full.parent_path(); !below.empty(); dir = dir.parent_path()) {
    DirectoryId id{};
    const bool suiteName = file ? isSuiteFileName(below) : hasSuitePrefix(lowerCase(below));
    // With /data a suite directory, /data/qxwork/a.txt fails at a.txt, then matches at qxwork,
    // which is tested by prefix alone.
    if (suiteName && idOf(dir, id) && std::find(suite.begin(), suite.end(), id) != suite.end()) {
      return true;
    }
    below = dir.filename().string();
    file = false;
    if (dir == dir.parent_path()) break;
  }
  return false;
}

std::vector<std::string> suiteDirectories(const console::HandoverValues& values) {
  return {values.dataPath(), values.archivePath(), values.glDataPath(), values.wvDataPath(), "."};
}

}  // namespace report
