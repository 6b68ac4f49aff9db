// Stations started beside each other on one data directory without the menu's hand-over values:
// a standalone start that finds another station running locks as it does (its save waits for
// lock 1 held elsewhere), one that finds a station running without locking is refused, and a
// start whose hand-over values say network type 0 is refused while another station runs.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "core/console/handover_file.h"
#include "core/console/station_lock.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/spawn_quiet.h"

namespace feetest {
namespace {

class StandaloneStations : public FeeOffice {
 protected:
  std::optional<console::StationLock> holdStation(int station) {
    std::optional<console::StationLock> lock;
    EXPECT_EQ(console::StationLock::tryHold(dir_, station, lock),
              console::StationLock::Answer::kHeld);
    return lock;
  }

  // QXFEE adding one fee for 1001 with the given start options; standard error to dir/err.
  pid_t startAdd(const std::vector<std::string>& start) {
    createFile("keys", addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter +
                           "STANDALONE" + kEnter + kEnter + kSaveAndLeave);
    std::vector<std::string> args = {std::string(BUILD_BIN_DIR) + "/QXFEE"};
    args.insert(args.end(), start.begin(), start.end());
    args.insert(args.end(), {"--keys", path("keys"), "--headless", "--no-chain"});
    return testsupport::spawnQuiet(args, false, path("err"));
  }

  int exitOf(pid_t pid) {
    const int status = testsupport::waitStatus(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void lockOne(int fd, short type) {
    struct flock request = {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLKW, &request), 0);
  }
};

TEST_F(StandaloneStations, AStandaloneStartBesideARunningStationLocks) {
  auto other = holdStation(1);  // a station that locks, as from the menu's network values
  const int lockFile = ::open(path("QXLOCK.DTA").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lockFile, 0);
  lockOne(lockFile, F_WRLCK);
  const pid_t station = startAdd({"--data", dir_});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(keyCount(16), 0u) << "saved while lock 1 was held elsewhere";
  lockOne(lockFile, F_UNLCK);
  ::close(lockFile);
  EXPECT_EQ(exitOf(station), 0) << contents("err");
  EXPECT_EQ(keyCount(16), 1u);
  EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(StandaloneStations, AStartThatWouldNotLockBesideAnotherIsRefused) {
  struct Case {
    const char* name;
    bool otherLocks;
    bool handover;
    std::string said;
  } cases[] = {
      {"standalone beside a station without locking", false, false, "without locking"},
      {"hand-over type 0 beside a station that locks", true, true, "networkType 0"},
      {"hand-over type 0 beside a station without locking", false, true, "networkType 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = holdStation(2);
    other->markUnlocked(!c.otherLocks);
    std::vector<std::string> start = {"--data", dir_};
    if (c.handover) {
      console::HandoverValues v = values();
      v.setText(3, "0");
      console::writeHandoverFile(path("handover"), console::handoverFileText(v));
      start = {"--handover", path("handover")};
    }
    EXPECT_EQ(exitOf(startAdd(start)), 64);
    EXPECT_NE(contents("err").find(c.said), std::string::npos) << contents("err");
    EXPECT_NE(contents("err").find("station 02"), std::string::npos) << contents("err");
    EXPECT_EQ(keyCount(16), 0u);
  }
  // Alone on the directory the same start runs without locking, as before.
  EXPECT_EQ(exitOf(startAdd({"--data", dir_})), 0) << contents("err");
  EXPECT_EQ(keyCount(16), 1u);
}

}  // namespace
}  // namespace feetest
