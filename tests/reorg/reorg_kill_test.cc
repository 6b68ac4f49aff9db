// The real program killed at random moments: QXREORG runs headless on an office made by qkseed
// and is killed with SIGKILL somewhere in its run, then started again and run to the end. Every
// file of the office must then hold exactly what one uninterrupted run writes, and qkcheck must
// be clean, whatever moment the kill came at.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "tests/support/spawn_quiet.h"
#include "tests/support/temp_dir.h"
#include "tools/qkcheck/check_directory.h"

namespace reorgtest {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// With 60 rounds, the check at the end asks for at least 31 runs ended by the signal.
constexpr int kRounds = 60;

pid_t spawn(std::vector<std::string> args) {
  const pid_t pid = testsupport::spawnQuiet(std::move(args), true);
  EXPECT_NE(pid, 0);
  return pid;
}

int waitFor(pid_t pid) {
  return testsupport::waitStatus(pid);
}

// Keyed by file name and read in binary, so two offices compare byte for byte. Subdirectories are
// passed over, so a work folder or its contents never enter the comparison.
Files filesOf(const std::string& dir) {
  Files files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name == "QXLOCK.DTA" || e.is_directory()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class ReorgKill : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    pristine_ = path("pristine");
    office_ = path("office");
    keys_ = path("keys.txt");
    // N declines the purge, Y starts the work, and OK answers the prompt shown at completion,
    // without which the program would still be waiting for keys.
    std::ofstream(keys_) << "N{ENTER}Y{ENTER}OK{ENTER}";
    ASSERT_EQ(waitFor(spawn({std::string(BUILD_BIN_DIR) + "/qkseed", "--out", pristine_,
                             "--clients", "400", "--fees", "8000", "--costs", "4000", "--ledger",
                             "2000", "--seed", "11"})),
              0);
  }

  // Removing the office first matters: a plain copy over it would keep the work folder or
  // half-replaced files of the round before.
  void freshOffice() {
    fs::remove_all(office_);
    fs::copy(pristine_, office_, fs::copy_options::recursive);
  }

  // Returns at once with the program still running; the caller must pass the pid to waitFor.
  pid_t startReorg() {
    return spawn({std::string(BUILD_BIN_DIR) + "/QXREORG", "--data", office_, "--headless",
                  "--no-chain", "--keys", keys_});
  }

  std::string pristine_, office_, keys_;
};

TEST_F(ReorgKill, AKillAtAnyMomentThenARunGivesWhatOneRunGives) {
  // The kills fall within the shortest of three whole runs, so that a run slower than the first
  // (cold files, a loaded machine) does not take them past its end.
  auto took = std::chrono::steady_clock::duration::max();
  for (int run = 0; run < 3; ++run) {
    freshOffice();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(startReorg()), 0);
    took = std::min(took, std::chrono::steady_clock::now() - start);
  }
  const Files reference = filesOf(office_);
  ASSERT_EQ(qkcheck::checkDirectory(office_), std::vector<std::string>{});

  std::mt19937 random(20261224);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
  int killedInRun = 0, leftWork = 0, journalled = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    freshOffice();
    const pid_t pid = startReorg();
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(random)));
    ::kill(pid, SIGKILL);
    const int status = waitFor(pid);
    if (WIFSIGNALED(status)) ++killedInRun;
    if (fs::exists(office_ + "/qkreorg.wrk/journal.txt")) ++journalled;
    if (fs::exists(office_ + "/qkreorg.wrk")) ++leftWork;
    ASSERT_EQ(waitFor(startReorg()), 0);
    EXPECT_FALSE(fs::exists(office_ + "/qkreorg.wrk"));
    const Files after = filesOf(office_);
    for (const auto& [name, bytes] : reference) {
      EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name;
    }
    EXPECT_EQ(after.size(), reference.size());
    EXPECT_EQ(qkcheck::checkDirectory(office_), std::vector<std::string>{});
    if (HasFailure()) return;
  }
  std::printf("%d kills in the run, %d left a work folder, %d a journal\n", killedInRun, leftWork,
              journalled);
  // Most kills landed inside the run.
  EXPECT_GT(killedInRun, kRounds / 2);
}

}  // namespace
}  // namespace reorgtest
