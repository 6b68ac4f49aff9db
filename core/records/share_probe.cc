#include "core/records/share_probe.h"

#include <dirent.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace records {
namespace {

// The client translators of a GlusterFS volume that answer from caches of their own process:
// file contents, attributes, directory entries, or writes acknowledged before the bricks have
// them. A lock taken through the mount does not make them ask the bricks again.
constexpr const char* kCachingTranslators[] = {
    "io-cache",     "quick-read", "md-cache",      "open-behind",
    "write-behind", "read-ahead", "readdir-ahead", "nl-cache",
};

// mountinfo writes blank, tab, newline and backslash in names as \ and three octal digits.
std::string unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string digits = text.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool hasOption(const std::string& options, const std::string& option) {
  return ("," + options + ",").find("," + option + ",") != std::string::npos;
}

bool isUnder(const std::string& path, const std::string& mountPoint) {
  if (mountPoint == "/") return true;
  return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
         (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// The mount that holds path (the longest mount point above it); false when none is found.
bool mountOf(const std::string& path, MountEntry& found) {
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  bool any = false;
  MountEntry entry;
  while (std::getline(in, line)) {
    if (!parseMountLine(line, entry) || !isUnder(path, entry.mountPoint)) continue;
    if (!any || entry.mountPoint.size() >= found.mountPoint.size()) found = entry;
    any = true;
  }
  return any;
}

// The GlusterFS client of the mount at mountPoint, as its meta directory shows it.
GlusterClient glusterClient(const std::string& mountPoint) {
  GlusterClient client;
  if (DIR* d = ::opendir((mountPoint + "/.meta/graphs/active").c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') client.translators.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  std::ifstream in(mountPoint + "/.meta/cmdline");
  std::getline(in, client.commandLine, '\0');
  return client;
}

std::string glusterProblem(const MountEntry& entry, const GlusterClient& client) {
  const std::string where = "GLUSTERFS VOLUME " + entry.source + " AT " + entry.mountPoint;
  if (client.translators.empty()) return where + ": ITS CLIENT'S TRANSLATORS CANNOT BE READ";
  const size_t slash = entry.source.rfind('/');
  const std::string volume =
      slash == std::string::npos ? entry.source : entry.source.substr(slash + 1);
  std::string on;
  for (const char* cache : kCachingTranslators) {
    for (const std::string& name : client.translators) {
      if (name == volume + "-" + cache) on += std::string(on.empty() ? "" : ", ") + cache;
    }
  }
  if (!on.empty()) return where + ": CLIENT CACHES ON (" + on + ")";
  // The kernel keeps a name's file for the entry timeout: a file another machine replaced (the
  // reorganization's rename) would still be taken for the one open here, and written in vain.
  if (client.commandLine.find("--entry-timeout=0 ") == std::string::npos &&
      client.commandLine.find("--entry-timeout=0\"") == std::string::npos) {
    return where + ": MOUNTED WITHOUT entry-timeout=0";
  }
  return "";
}

}  // namespace

bool parseMountLine(const std::string& line, MountEntry& entry) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  size_t dash = 0;
  while (dash < fields.size() && fields[dash] != "-") ++dash;
  if (dash < 6 || dash + 3 > fields.size()) return false;
  entry.mountPoint = unescaped(fields[4]);
  entry.type = fields[dash + 1];
  entry.source = unescaped(fields[dash + 2]);
  entry.options = fields[5] + (dash + 3 < fields.size() ? "," + fields[dash + 3] : "");
  return true;
}

std::string mountProblem(const MountEntry& entry, const GlusterClient& client) {
  const std::string where = entry.source + " AT " + entry.mountPoint;
  if (entry.type == "fuse.glusterfs") return glusterProblem(entry, client);
  if (entry.type == "nfs" || entry.type == "nfs4") {
    if (hasOption(entry.options, "nolock") || hasOption(entry.options, "local_lock=all") ||
        hasOption(entry.options, "local_lock=posix")) {
      return "NFS SHARE " + where + ": ITS LOCKS STAY ON THIS MACHINE";
    }
  }
  if ((entry.type == "cifs" || entry.type == "smb3") && hasOption(entry.options, "nobrl")) {
    return "SMB SHARE " + where + ": ITS LOCKS STAY ON THIS MACHINE (NOBRL)";
  }
  return "";
}

std::string shareProblem(const std::string& directory) {
  char* real = ::realpath(directory.empty() ? "." : directory.c_str(), nullptr);
  if (!real) return "";
  const std::string path(real);
  ::free(real);
  MountEntry entry;
  if (!mountOf(path, entry)) return "";
  return mountProblem(
      entry, entry.type == "fuse.glusterfs" ? glusterClient(entry.mountPoint) : GlusterClient{});
}

}  // namespace records
