// The share trial on a local directory: two workstations taking turns meet each other and find
// the share fit; a list left as a share that does not keep the views in step or carry locks
// leaves it (a marker of a workstation inside the lock, a length that disagrees with the last
// entry) is found and named.
#include "tools/qkshare/share_trial.h"

#include <gtest/gtest.h>

#include <future>

#include "tests/support/temp_dir.h"

namespace qkshare {
namespace {

class ShareTrial : public testsupport::TempDirTest {
 protected:
  // QKSHARE.DTA of 64-byte records: the marker, then the entries.
  void writeList(const std::vector<std::string>& records) const {
    std::string bytes;
    for (const std::string& r : records) bytes += r + std::string(64 - r.size(), ' ');
    createFile("QKSHARE.DTA", bytes);
  }
};

TEST_F(ShareTrial, TwoWorkstationsMeetAndFindTheShareFit) {
  auto other = std::async(std::launch::async, [&] { return runTrial(dir_, "B", 0.5); });
  const TrialResult a = runTrial(dir_, "A", 0.5);
  const TrialResult b = other.get();
  for (const TrialResult* r : {&a, &b}) {
    EXPECT_EQ(r->lockProblem, "");
    EXPECT_EQ(r->viewProblem, "");
    EXPECT_GT(r->turns, 0);
  }
  EXPECT_GT(a.othersSeen + b.othersSeen, 0);
}

TEST_F(ShareTrial, FindsWhatAShareOutOfStepLeaves) {
  struct Case {
    std::vector<std::string> list;
    std::string lock, view;
  } cases[] = {
      {{"B", "       1 B"}, "workstation B held the lock at the same time", ""},
      {{"", "       1 B", "       1 B"},
       "",
       "the list's length (2 entries) disagrees with its last entry \"       1 B\""},
      {{"", "       1 B"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.size());
    writeList(c.list);
    const TrialResult r = runTrial(dir_, "A", 0.05);
    EXPECT_EQ(r.lockProblem, c.lock);
    EXPECT_EQ(r.viewProblem, c.view);
    EXPECT_EQ(r.othersSeen, 0);  // what was on file before the first turn is not met
  }
}

}  // namespace
}  // namespace qkshare
