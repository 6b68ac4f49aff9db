// A station killed right after it acknowledged a save: the test takes lock 1 the moment the
// station gives it up after its k-th save (the flush done, the user told) and kills the station
// while holding it, so that no later save can have begun. Every fee the station listed as saved
// is then on file in its client's chain, counted, and the integrity check finds nothing.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"
#include "tests/support/station_process.h"

namespace feetest {
namespace {

constexpr int kFees = 200;  // far more than are saved before the kill

class Acknowledged : public FeeOffice, public ::testing::WithParamInterface<int> {
 protected:
  // Takes (F_WRLCK) or gives up (F_UNLCK) lock 1 as the stations do.
  void lock(int fd, short type) const {
    struct flock request = {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLKW, &request), 0);
  }

  uint64_t listed() const {
    return std::strtoull(verification().substr(0, 7).c_str(), nullptr, 10);
  }

  // The records of client 1001's chain, bounded by the file.
  std::set<uint64_t> chain() const {
    std::set<uint64_t> records;
    for (uint64_t r = clientLink(0, 616); r != 0 && records.size() <= feeRecords();
         r = fee(r).nextTrans()) {
      records.insert(r);
    }
    return records;
  }
};

TEST_P(Acknowledged, AStationKilledRightAfterItsSaveKeepsTheFee) {
  for (uint64_t k : {1u, 9u}) {
    SCOPED_TRACE(k);
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::filesystem::remove_all(entry.path());
    }
    writeOffice();
    std::string keys;
    for (int f = 0; f < kFees; ++f) {
      keys += addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter + "FEE " +
              std::to_string(f) + kEnter + kEnter + "Y" + kEnter;
    }
    const int lockFile = ::open((dir_ + "QXLOCK.DTA").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lockFile, 0);
    const pid_t station = testsupport::startStation(std::string(BUILD_BIN_DIR) + "/QXFEE", values(),
                                                    1, keys, dir_, GetParam());
    for (;;) {
      lock(lockFile, F_WRLCK);
      if (listed() >= k) break;
      lock(lockFile, F_UNLCK);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(station, SIGKILL);
    testsupport::waitForStation(station);
    lock(lockFile, F_UNLCK);
    ::close(lockFile);

    const uint64_t saved = listed();
    EXPECT_GE(saved, k);
    EXPECT_LT(saved, static_cast<uint64_t>(kFees));  // killed while at work
    EXPECT_EQ(clientFeeCount(0), static_cast<double>(saved));
    EXPECT_EQ(keyCount(16), saved);
    const std::set<uint64_t> linked = chain();
    EXPECT_EQ(linked.size(), saved);
    const std::string list = verification();
    for (uint64_t e = 1; e <= saved; ++e) {
      const uint64_t record = static_cast<uint64_t>(readMbf8(recordOf(list, 14, e + 1), 6));
      EXPECT_EQ(linked.count(record), 1u) << "entry " << e;
    }
    EXPECT_EQ(check(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, Acknowledged, testsupport::kStationNetworks,
                         testsupport::networkName);

}  // namespace
}  // namespace feetest
