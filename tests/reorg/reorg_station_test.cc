// A fee saved from another station while the reorganization runs: the reorganization holds the
// suite's lock 1 from its first work file to the last replacement, so the QXFEE process (network
// type 1 or 2, as the run's) waits at its save and then appends the fee to its client in the new
// files, whose record number the reorganization changed.
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "apps/fee/fee_entry.h"
#include "apps/reorg/reorg_program.h"
#include "tests/reorg/quiet_run.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/station_process.h"
#include "tests/support/station_starter.h"

namespace reorgtest {
namespace {

using feetest::kEnter;

class ReorgStation : public feetest::FeeOffice, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    // A deleted client first, so that the reorganization gives client 3003 another record.
    clients_ = {feetest::ClientSetup{500, "GONE CLIENT", "AGONE", "", "000"},
                feetest::ClientSetup{1001, "FIRST CLIENT", "FIRST", ""},
                feetest::ClientSetup{2002, "SECOND CLIENT", "SECOND", ""},
                feetest::ClientSetup{3003, "THIRD CLIENT", "THIRD", ""}};
    writeOffice();
    addStoredFee(1, feetest::threeLineFee());
    addStoredFee(3, feetest::threeLineFee());
  }
  void TearDown() override {
    records::setFileIo(nullptr);
    FeeOffice::TearDown();
  }

  // Station 2 adds a fee of two lines to client 3003 and leaves.
  pid_t startLateFee() const {
    return testsupport::startStation(
        std::string(BUILD_BIN_DIR) + "/QXFEE", values(), 2,
        feetest::addFor("3003") + feetest::upToCode("1") + kEnter + "1" + kEnter + kEnter +
            "LATE FEE" + kEnter + "SECOND LINE" + kEnter + kEnter + "Y" + kEnter + "{ESC}{ENTER}",
        dir_, GetParam());
  }

  bool reaped_ = false;
  int exitStatus_ = 0;
};

TEST_P(ReorgStation, AFeeSavedDuringTheRunWaitsAndLandsInTheNewFiles) {
  pid_t station = 0;
  bool stillWaiting = false;
  testsupport::StationStarter starter([&] {
    station = startLateFee();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    reaped_ = waitpid(station, &exitStatus_, WNOHANG) == station;
    stillWaiting = !reaped_;
  });
  records::setFileIo(&starter);
  console::HandoverValues v = values();
  v.setText(3, std::to_string(GetParam()));
  const auto result = console::runInHarness(reorg::runReorgProgram, v, "N{ENTER}Y{ENTER}");
  records::setFileIo(nullptr);
  ASSERT_TRUE(result.keysRanOut) << result.row(21);
  ASSERT_GT(station, 0);
  int status = exitStatus_;
  if (!reaped_) waitpid(station, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(stillWaiting) << "the station saved while the files were rewritten";

  EXPECT_EQ(check(), std::vector<std::string>{});
  // Client 3003 (record 4 before) is record 3 now; its chain holds its stored fee, then the late
  // one.
  const uint64_t first = clientLink(2, 616), last = clientLink(2, 624);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(fee(first).nextTrans(), last);
  EXPECT_EQ(last, 3u);
  EXPECT_EQ(fee(last).clientRecNo(), 3u);
  EXPECT_EQ(fee(last).clientNumber(), 3003);
  const std::vector<std::string> lines = descChain(fee(last).firstDesc());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("LATE FEE"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Networks, ReorgStation, testsupport::kStationNetworks,
                         testsupport::networkName);

// A fee changed on a station while a reorganization ran between its load and its save: client
// 1001's deleted fee goes, so client 3003's fee (record 1 when it was loaded) becomes record 2
// and client 1001's fee record 1. The save is refused with a message and writes nothing.
// A fee changed or deleted on a station while a reorganization ran between its load and its
// save: client 1001's deleted fee goes, so client 3003's fee (record 1 when it was loaded) becomes
// record 2 and client 1001's fee record 1. The save is refused with a message and writes nothing.
class ReorgChange : public feetest::FeeOffice, public ::testing::WithParamInterface<int> {
 protected:
  void writeChangeOffice() {
    clients_ = {feetest::ClientSetup{1001, "FIRST CLIENT", "FIRST", ""},
                feetest::ClientSetup{3003, "THIRD CLIENT", "THIRD", ""}};
    std::filesystem::remove(path("qkfver01.dta"));
    writeOffice();
    addStoredFee(1, feetest::threeLineFee());
    feetest::StoredFee gone = feetest::threeLineFee();
    gone.hold = 'D';
    gone.deleted = 'Y';
    addStoredFee(0, gone);
    feetest::StoredFee kept = feetest::threeLineFee();
    kept.lines = {"KEEP"};
    addStoredFee(0, kept);
  }

  // Runs QXFEE (on the test's network type) on keys, which end at "OK? (Y/N):"; the office is
  // reorganized just before the "Y". Gives row 22 as it stands while the key after the save is
  // awaited.
  std::string runAcrossReorganization(const std::string& keys) {
    console::HandoverValues v = values();
    v.setText(3, std::to_string(GetParam()));
    console::VirtualConsole screen;
    screen.feedKeys(keys + "Y{ENTER}x{ESC}{ENTER}");
    std::string message;
    bool reorganized = false;
    screen.setKeyWaitObserver([&](const console::VirtualConsole& c) {
      if (!reorganized && c.keysRemaining() == 5) {  // at "OK? (Y/N):"
        reorganized = true;
        reorganizeQuietly(dir_, "09");
      }
      if (c.keysRemaining() == 3) message = c.rowText(22);  // the key after the save
    });
    const console::HarnessResult r = console::runInHarness(fee::runFeeEntry, v, std::move(screen));
    EXPECT_TRUE(r.ended) << r.row(22);
    EXPECT_TRUE(reorganized);
    return message;
  }
};

TEST_P(ReorgChange, AChangeOrDeletionAfterARunRenumberedItsRecordIsRefused) {
  std::string change = "3003{ENTER}1{ENTER}";
  for (int field = 1; field <= 9; ++field) change += kEnter;
  change += "CHANGED" + kEnter + "{ESC}";
  const std::string remove = "3003{ENTER}1{ENTER}{ENTER}{ENTER}{ENTER}D{ENTER}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {change, "FILES REORGANIZED MEANWHILE - CHANGE NOT SAVED - DEPRESS ANY KEY"},
      {remove, "FILES REORGANIZED MEANWHILE - DELETION NOT SAVED - DEPRESS ANY KEY"}};
  for (const auto& [keys, said] : cases) {
    SCOPED_TRACE(said);
    writeChangeOffice();
    const std::string message = runAcrossReorganization(keys);
    EXPECT_EQ(message.substr(0, said.size()), said);
    EXPECT_EQ(fee(1).clientNumber(), 1001);
    EXPECT_EQ(fee(1).deleted(), ' ');
    EXPECT_EQ(descChain(fee(1).firstDesc()), std::vector<std::string>{"KEEP"});
    EXPECT_EQ(fee(2).clientNumber(), 3003);
    EXPECT_EQ(fee(2).deleted(), ' ');
    EXPECT_EQ(descChain(fee(2).firstDesc()), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
    EXPECT_LE(verification().size(), 14u) << "a verification entry was written";
    EXPECT_EQ(check(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, ReorgChange, testsupport::kStationNetworks,
                         testsupport::networkName);

}  // namespace
}  // namespace reorgtest
