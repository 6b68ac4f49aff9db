// The fee entry binary (built with the fault-injecting file interface chosen at start) meeting a
// failing write or sync of a save: what a script sees is the exit status and the line on
// standard error, which says what was saved when the failure came after the save's commit point.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "core/console/handover_file.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"

namespace feetest {
namespace {

struct BinaryRun {
  int status = -1;
  std::string out;
  std::string err;
};

class BinaryFaults : public FeeOffice {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    addStoredFee(0, StoredFee{});
  }

  // Adds a fee of 1.5 hours for client 1001 with QX_FAIL=fault, on network networkType.
  BinaryRun runAdd(const std::string& fault, int networkType) {
    console::HandoverValues v = values();
    v.setText(3, std::to_string(networkType));
    createFile("handover.txt", console::handoverFileText(v));
    createFile("keys.txt", addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter +
                               "SMITH" + kEnter + kEnter + "Y" + kEnter + "{ESC}" + kEnter);
    const std::string command = "QX_FAIL=" + fault + " " + std::string(TEST_BIN_DIR) +
                                "/qxfee_faults --handover " + path("handover.txt") +
                                " --headless --no-chain --keys " + path("keys.txt") + " >" +
                                path("out.txt") + " 2>" + path("err.txt");
    BinaryRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = contents("out.txt");
    run.err = contents("err.txt");
    return run;
  }
};

TEST_F(BinaryFaults, ExitStatusAndErrorLineSayWhatWasSaved) {
  struct Case {
    std::string fault;
    int networkType;
    bool saved;
  } cases[] = {
      {"write:2:28", 0, false},  // the transaction: disk full
      {"write:5:28", 1, true},   // the client record, after the link: finished at the next start
      {"write:6:28", 0, true},   // the verification entry, after the client
      {"sync:1:28", 1, true},    // the release's sync
      {"sync:2:5", 1, true},     // a media error there, left with escape
      {"write:2:28", 2, false},  // on the lock service: the transaction
      {"write:5:28", 2, true},   // the client record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault + " network " + std::to_string(c.networkType));
    writeOffice();
    addStoredFee(0, StoredFee{});
    BinaryRun run = runAdd(c.fault, c.networkType);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "QXSUB\n");
    EXPECT_EQ(run.err.find("REFERENCE 2 IS SAVED") != std::string::npos, c.saved) << run.err;
    ASSERT_TRUE(FeeOffice::run("{ESC}" + kEnter).ended);
    EXPECT_EQ(clientFeeCount(0), c.saved ? 2 : 1);
  }
  writeOffice();
  addStoredFee(0, StoredFee{});
  BinaryRun clean = runAdd("call:999999:5", 0);  // planned past the run: a normal save
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.out, "qxverwrt\n");
  EXPECT_EQ(clientFeeCount(0), 2);
  EXPECT_EQ(runAdd("bogus", 0).status, 64);
}

}  // namespace
}  // namespace feetest
