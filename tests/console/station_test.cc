// Station numbers of standalone starts, with a second process: the test holds stations the way
// a running program does, and the menu started beside it takes the lowest free one, shows it,
// and refuses a --station that is held.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/console/station_lock.h"
#include "tests/support/temp_dir.h"

namespace {

class StationNumbers : public testsupport::TempDirTest {
 protected:
  // The menu's STATION line after a start with these options (the run ends at the menu's first
  // key wait, with status 3); its exit status in status.
  std::string menuStation(const std::string& options, int& status) {
    createFile("keys", "");
    std::string line = std::string(BUILD_BIN_DIR) + "/QXSUB --data " + path("") + " " + options +
                       " --headless --keys " + path("keys") + " --screen-dump " + path("dump") +
                       " >/dev/null 2>" + path("err");
    std::filesystem::remove(path("dump"));
    int raw = std::system(line.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::string dump = contents("dump");
    size_t at = dump.find("STATION ");
    return at == std::string::npos ? "" : dump.substr(at, 10);
  }
  std::optional<console::StationLock> hold(int station) {
    std::optional<console::StationLock> lock;
    EXPECT_EQ(console::StationLock::tryHold(path(""), station, lock),
              console::StationLock::Answer::kHeld);
    return lock;
  }
};

TEST_F(StationNumbers, StandaloneStartTakesTheLowestFreeStation) {
  int status = -1;
  EXPECT_EQ(menuStation("", status), "STATION 01");
  EXPECT_EQ(status, 3) << contents("err");
  {
    auto one = hold(1);
    auto two = hold(2);
    auto four = hold(4);
    EXPECT_EQ(menuStation("", status), "STATION 03");
    EXPECT_EQ(menuStation("--station 5", status), "STATION 05");
    EXPECT_EQ(menuStation("--station 7", status), "STATION 07");
    EXPECT_EQ(menuStation("--station 2", status), "");
    EXPECT_EQ(status, 64);
    EXPECT_NE(contents("err").find("station 2 is in use"), std::string::npos) << contents("err");
    // 104 has the suffix 04: the same station files, so the same station.
    EXPECT_EQ(menuStation("--station 104", status), "");
    EXPECT_EQ(status, 64);
  }
  EXPECT_EQ(menuStation("--station 2", status), "STATION 02");
  EXPECT_EQ(menuStation("", status), "STATION 01");
}

TEST_F(StationNumbers, LockIsHeldOnlyWhileItsHolderLives) {
  std::optional<console::StationLock> first = hold(3);
  std::optional<console::StationLock> second;
  EXPECT_EQ(console::StationLock::tryHold(path(""), 3, second),
            console::StationLock::Answer::kBusy);
  first.reset();
  EXPECT_EQ(console::StationLock::tryHold(path(""), 3, second),
            console::StationLock::Answer::kHeld);
  EXPECT_EQ(console::StationLock::tryHold(path("missing/"), 3, first),
            console::StationLock::Answer::kUnavailable);
}

}  // namespace
