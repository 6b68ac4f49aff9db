// Whether the file system that holds the data directory keeps the workstations' views in step:
// what one machine reads under a lock must be every save other machines finished before it.
// The machine's own kernel caches the record layer drops itself; what it cannot mend is a file
// server client that caches in its own process (a GlusterFS volume's performance translators) or
// a mount whose locks never leave the machine (NFS without the lock service, SMB without byte
// range locks). Such a share is refused before the first write.
#pragma once

#include <string>
#include <vector>

namespace records {

// The guide's section that tells how to set up and check a share.
inline constexpr const char* kShareGuideSection = "docs/guide.md, \"FILE SERVERS\"";

// What makes the share of directory unfit for several workstations, "" when nothing is known
// against it (a local disk, a network mount as the guide sets it up).
std::string shareProblem(const std::string& directory);

// The parts of one line of /proc/self/mountinfo that the probe needs.
struct MountEntry {
  std::string mountPoint;  // unescaped
  std::string type;        // "ext4", "nfs4", "cifs", "fuse.glusterfs", ...
  std::string source;      // "server:/volume"
  std::string options;     // the mount's and the super block's options, comma separated
};

// Parses one line of /proc/self/mountinfo; false when it is not one.
bool parseMountLine(const std::string& line, MountEntry& entry);

// What a GlusterFS client tells of itself in its mount's meta directory: the translators of its
// graph (names as "<volume>-io-cache", none when they could not be read) and its command line.
struct GlusterClient {
  std::vector<std::string> translators;
  std::string commandLine;
};

// What is known against a mount of this entry; client is read only for a GlusterFS mount.
std::string mountProblem(const MountEntry& entry, const GlusterClient& client);

}  // namespace records
