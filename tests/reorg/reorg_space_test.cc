// The disk-space check against what a run really writes: every byte the work folder holds at
// its fullest, measured from the record layer's calls during a reorganization of a seeded
// office, lies within the estimate the run checks before it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "apps/reorg/reorg_program.h"
#include "apps/reorg/space_check.h"
#include "core/console/program_harness.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/shell_run.h"
#include "tests/support/temp_dir.h"

namespace reorgtest {
namespace {

// Follows the length of every file under folder as it is written, renamed and removed.
class WorkFolderPeak : public records::ForwardingFileIo {
 public:
  explicit WorkFolderPeak(std::string folder) : folder_(std::move(folder)) {}

  // A file already there enters with its present length, so bytes from an earlier opening still
  // count. A failed open, or a path outside the folder, is not followed.
  int open(const std::string& path) override {
    const int fd = inner().open(path);
    if (fd >= 0 && path.starts_with(folder_)) {
      names_[fd] = path;
      const off_t now = inner().size(fd);
      sizes_[path] = now > 0 ? static_cast<uint64_t>(now) : 0;
    }
    return fd;
  }
  int close(int fd) override {
    // Forgotten before the close, since the system may give the same number to the next file
    // opened. The length stays in sizes_, because a closed file still takes up disk.
    names_.erase(fd);
    return inner().close(fd);
  }
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
    const ssize_t r = inner().pwrite(fd, buf, n, offset);
    const auto name = names_.find(fd);
    if (r > 0 && name != names_.end()) {
      uint64_t& size = sizes_[name->second];
      // Only a write past the end makes the file longer: 100 bytes at offset 0 of a 500-byte file
      // leave 500, at offset 450 they make 550. A short write counts just the bytes it wrote.
      size = std::max<uint64_t>(size, static_cast<uint64_t>(offset) + static_cast<uint64_t>(r));
      note();
    }
    return r;
  }
  int remove(const std::string& path) override {
    sizes_.erase(path);
    return inner().remove(path);
  }
  int rename(const std::string& from, const std::string& to) override {
    const auto moved = sizes_.find(from);
    if (moved != sizes_.end()) {
      // A file moved out of the folder leaves the sum; one renamed within it keeps its length
      // under the new name, replacing any entry there.
      if (to.starts_with(folder_)) sizes_[to] = moved->second;
      sizes_.erase(from);
    }
    return inner().rename(from, to);
  }
  uint64_t peak() const { return peak_; }

 private:
  // Sums the files that exist together, so one removed before another grows is not counted with
  // it.
  void note() {
    uint64_t total = 0;
    for (const auto& [name, size] : sizes_) total += size;
    peak_ = std::max(peak_, total);
  }

  std::string folder_;
  std::map<int, std::string> names_;
  std::map<std::string, uint64_t> sizes_;
  uint64_t peak_ = 0;
};

class ReorgSpace : public testsupport::TempDirTest {};

TEST_F(ReorgSpace, TheEstimateCoversTheWorkFoldersPeak) {
  const std::string office = path("office/");
  ASSERT_EQ(testsupport::runShell(std::string(BUILD_BIN_DIR) + "/qkseed --quiet --out " + office +
                                      " --clients 300 --fees 6000 --costs 2000 --ledger 900",
                                  dir_)
                .status,
            0);
  // Taken before the run, which rewrites the office the counts are read from.
  const reorg::SpaceNeed need = reorg::spaceNeeded(reorg::readOfficeCounts(office));
  WorkFolderPeak watcher(office + "qkreorg.wrk/");
  records::setFileIo(&watcher);
  const console::HarnessResult r = console::runInHarness(
      reorg::runReorgProgram, console::HandoverValues::standaloneDefaults(office),
      "N{ENTER}Y{ENTER}");
  records::setFileIo(nullptr);
  ASSERT_TRUE(r.keysRanOut) << r.row(22);
  // A peak of zero would mean no write was seen under the folder's prefix, and the comparison
  // below would then hold for any estimate.
  ASSERT_GT(watcher.peak(), 0u);
  EXPECT_GE(need.needed, watcher.peak())
      << "estimated " << need.needed << ", used at the peak " << watcher.peak();
}

}  // namespace
}  // namespace reorgtest
