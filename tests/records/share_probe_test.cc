// The share probe on mount table lines and client graphs as this machine's kernel and a
// GlusterFS client list them: which mounts are refused, and what the refusal names.
#include "core/records/share_probe.h"

#include <gtest/gtest.h>

namespace records {
namespace {

// A line the parser refuses fails the test without ending it, so the entry comes back as the
// parser left it and the remaining checks still run.
MountEntry parsed(const std::string& line) {
  MountEntry entry;
  EXPECT_TRUE(parseMountLine(line, entry)) << line;
  return entry;
}

TEST(ShareProbe, ReadsTheMountTableLine) {
  const MountEntry e = parsed(
      "36 35 0:46 / /srv/office\\040data rw,relatime shared:1 - nfs4 files:/export "
      "rw,vers=4.2,local_lock=none");
  EXPECT_EQ(e.mountPoint, "/srv/office data");
  EXPECT_EQ(e.type, "nfs4");
  EXPECT_EQ(e.source, "files:/export");
  // The mount's own options come first and the file system's, from the end of the line, follow
  // after a comma. Nothing is merged, so rw stands twice.
  EXPECT_EQ(e.options, "rw,relatime,rw,vers=4.2,local_lock=none");
  MountEntry none;
  // This line stops before the dash that leads to type and source, so there is no file system to
  // judge.
  EXPECT_FALSE(parseMountLine("36 35 0:46 / /srv", none));
}

TEST(ShareProbe, RefusesMountsThatCannotKeepTheViewsInStep) {
  const std::string options =
      "\"/usr/sbin/glusterfs --attribute-timeout=0 --entry-timeout=0 "
      "--volfile-server=host --volfile-id=/vol1 /mnt/a\"";
  // With both timeouts at zero, only the translators can get this client refused. The refusal
  // names quick-read before md-cache, the reverse of their order here.
  const GlusterClient cached = {
      {"meta-autoload", "vol1", "vol1-client-0", "vol1-md-cache", "vol1-quick-read", "vol1-utime"},
      options};
  const GlusterClient tuned = {
      {"meta-autoload", "vol1", "vol1-client-0", "vol1-dht", "vol1-io-threads", "vol1-utime"},
      options};
  // The translators are the accepted ones, so the refusal can come only from the command line.
  // Both timeouts are missing, yet the expected text names entry-timeout alone.
  const GlusterClient plainMount = {tuned.translators,
                                    "\"/usr/sbin/glusterfs --volfile-id=/vol1 /mnt/a\""};
  struct Case {
    const char* line;
    // Left empty for mounts other than GlusterFS; on a GlusterFS mount an empty client is itself a
    // reason to refuse.
    GlusterClient client;
    const char* problem;  // "" when the mount is fit
  } cases[] = {
      {"1 0 8:1 / / rw - ext4 /dev/vda rw", {}, ""},
      {"2 1 0:40 / /mnt/a rw - fuse.glusterfs host:/vol1 rw,user_id=0", cached,
       "GLUSTERFS VOLUME host:/vol1 AT /mnt/a: CLIENT CACHES ON (quick-read, md-cache)"},
      {"2 1 0:40 / /mnt/a rw - fuse.glusterfs host:/vol1 rw,user_id=0", tuned, ""},
      {"2 1 0:40 / /mnt/a rw - fuse.glusterfs host:/vol1 rw,user_id=0", plainMount,
       "GLUSTERFS VOLUME host:/vol1 AT /mnt/a: MOUNTED WITHOUT entry-timeout=0"},
      {"2 1 0:40 / /mnt/a rw - fuse.glusterfs host:/vol1 rw,user_id=0",
       {},
       "GLUSTERFS VOLUME host:/vol1 AT /mnt/a: ITS CLIENT'S TRANSLATORS CANNOT BE READ"},
      {"3 1 0:41 / /srv rw - nfs files:/x rw,vers=3,nolock",
       {},
       "NFS SHARE files:/x AT /srv: ITS LOCKS STAY ON THIS MACHINE"},
      {"3 1 0:41 / /srv rw - nfs4 files:/x rw,vers=4.1,local_lock=posix",
       {},
       "NFS SHARE files:/x AT /srv: ITS LOCKS STAY ON THIS MACHINE"},
      {"3 1 0:41 / /srv rw - nfs4 files:/x rw,vers=4.1,local_lock=none", {}, ""},
      {"4 1 0:42 / /srv rw - cifs //files/x rw,cache=strict,nobrl",
       {},
       "SMB SHARE //files/x AT /srv: ITS LOCKS STAY ON THIS MACHINE (NOBRL)"},
      {"4 1 0:42 / /srv rw - cifs //files/x rw,cache=strict", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(mountProblem(parsed(c.line), c.client), c.problem);
  }
}

TEST(ShareProbe, ALocalDirectoryIsFit) {
  // The answer depends on where the test runs: the working directory must lie on a mount the probe
  // accepts.
  EXPECT_EQ(shareProblem("."), "");
}

}  // namespace
}  // namespace records
