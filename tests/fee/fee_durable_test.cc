// What a stop of the whole machine right after a save was acknowledged leaves on the disk: a
// FileIo keeps, for every file, only the bytes its last successful sync covered (the file as
// the test wrote it until then), and the office is put back to those bytes at the moment the
// program shows that the save is done. On the file-logging network the fee is then on file,
// linked, counted and listed, and the integrity check finds nothing.
#include <fstream>
#include <map>
#include <string>

#include "apps/fee/fee_entry.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/office_bytes.h"

namespace feetest {
namespace {

// Passes every call to the real FileIo and keeps the durable bytes of each file opened through
// it: its contents at the first open, replaced by its whole contents by each successful sync.
class DurableView : public records::ForwardingFileIo {
 public:
  int open(const std::string& path) override {
    if (!durable_.count(path)) durable_[path] = readWhole(path);
    const int fd = inner().open(path);
    if (fd >= 0) names_[fd] = path;
    return fd;
  }
  int fsync(int fd) override { return kept(fd, inner().fsync(fd)); }
  void syncData(std::span<const int> fds, std::span<int> results) override {
    inner().syncData(fds, results);
    for (size_t i = 0; i < fds.size(); ++i) kept(fds[i], results[i]);
  }

  // The bytes of every file a stop of the machine now would leave.
  std::map<std::string, std::string> view() const { return durable_; }

 private:
  static std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int kept(int fd, int result) {
    if (result == 0) durable_[names_[fd]] = readWhole(names_[fd]);
    return result;
  }

  std::map<int, std::string> names_;
  std::map<std::string, std::string> durable_;
};

class Durable : public FeeOffice {
 protected:
  void TearDown() override {
    records::setFileIo(nullptr);
    FeeOffice::TearDown();
  }
};

TEST_F(Durable, AFeeAcknowledgedOnTheNetworkSurvivesAStopOfTheMachine) {
  addStoredFee(0, StoredFee{});  // client 1001 has fee 1: the new fee links onto it
  console::HandoverValues v = values();
  v.setText(3, "1");
  const std::string keys = addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter +
                           "SMITH" + kEnter + kEnter + "Y" + kEnter + "{ESC}" + kEnter;
  console::VirtualConsole screen;
  screen.feedKeys(keys);
  DurableView io;
  std::map<std::string, std::string> afterTheSave;
  screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
    // The save is over and the program waits for the next client: the user has been told.
    if (s.keysRemaining() == 2 && afterTheSave.empty()) afterTheSave = io.view();
  });
  records::setFileIo(&io);
  console::runInHarness(fee::runFeeEntry, v, std::move(screen));
  records::setFileIo(nullptr);
  ASSERT_FALSE(afterTheSave.empty());

  for (const auto& [path, bytes] : afterTheSave) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  EXPECT_EQ(clientFeeCount(0), 2);
  EXPECT_EQ(keyCount(16), 2u);
  const uint64_t added = clientLink(0, 624);
  ASSERT_EQ(added, 2u);
  EXPECT_EQ(fee(1).nextTrans(), 2u);
  EXPECT_NE(descChain(fee(added).firstDesc()).at(0).find("SMITH"), std::string::npos);
  EXPECT_EQ(verification().substr(0, 7), "      1");
  EXPECT_EQ(check(), std::vector<std::string>{});
}

}  // namespace
}  // namespace feetest
