// QXFEE on a real terminal: the program runs in a detached 80 x 25 tmux session of its own,
// the keys are sent with send-keys, and a fee added through the terminal backend is checked on
// the screen and in the bytes of the files.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "core/console/handover_file.h"
#include "core/records/lock_service.h"
#include "tests/support/fee_office.h"
#include "tests/support/tmux_session.h"

namespace feetest {
namespace {

using namespace std::chrono_literals;
using testsupport::slurp;

class FeeTerminal : public FeeOffice {
 protected:
  void SetUp() override {
    if (!testsupport::TmuxSession::available()) GTEST_SKIP() << "tmux missing";
    FeeOffice::SetUp();
    session_ = std::make_unique<testsupport::TmuxSession>("qxfee", path("pane"));
  }
  void TearDown() override {
    session_.reset();
    FeeOffice::TearDown();
  }
  std::string screen() const { return session_->screen(); }
  bool waitFor(const std::string& text) const { return session_->waitFor(text); }
  void send(const std::string& keys) { session_->send(keys); }
  // Starts QXFEE on the office with these values; its outputs go to out and err, its process id
  // to pid and its exit status to rc.
  void startFee(const console::HandoverValues& values) {
    const std::string handover = path("handover.txt");
    console::writeHandoverFile(handover, console::handoverFileText(values));
    std::ofstream(path("run.sh")) << "echo $$ >" << path("pid") << "\n"
                                  << "exec env TERM=xterm-256color LC_ALL=C.UTF-8 " << BUILD_BIN_DIR
                                  << "/QXFEE --handover " << handover << " --no-chain >"
                                  << path("out") << " 2>" << path("err") << "\n";
    const std::string command = "sh " + path("run.sh") + "; echo $? >" + path("rc.tmp") + "; mv " +
                                path("rc.tmp") + " " + path("rc") + "; sleep 30";
    ASSERT_TRUE(session_->start(command));
  }
  // Types 1.5 hours of conference for client 1001, up to the confirmation question.
  void typeFee() {
    ASSERT_TRUE(waitFor("< ADD/CHANGE/DELETE FEE TRANSACTION >")) << screen();
    send("1001 Enter");
    ASSERT_TRUE(waitFor("ACME INDUSTRIES")) << screen();
    send("Enter Enter Enter Enter Enter");
    send("1 Enter");
    ASSERT_TRUE(waitFor("RATE FILE")) << screen();
    send("Enter 1.5 Enter Enter");
    ASSERT_TRUE(waitFor("172.50")) << screen();
    send("TMUX Enter Enter");
    ASSERT_TRUE(waitFor("OK? (Y/N):")) << screen();
  }
  // The exit status once QXFEE ended; -1 after 10 seconds.
  int waitForExit() {
    return testsupport::TmuxSession::waitForFile(path("rc")) ? std::stoi(slurp(path("rc"))) : -1;
  }
  std::unique_ptr<testsupport::TmuxSession> session_;
};

TEST_F(FeeTerminal, AddsAFee) {
  ASSERT_NO_FATAL_FAILURE(startFee(values()));
  ASSERT_NO_FATAL_FAILURE(typeFee());
  send("Y Enter");
  ASSERT_TRUE(waitFor("REFERENCE:")) << screen();
  send("Escape");
  ASSERT_TRUE(waitFor("END")) << screen();
  send("Enter");
  EXPECT_EQ(waitForExit(), 0) << slurp(path("err")) << screen();
  EXPECT_EQ(slurp(path("out")), "qxverwrt\n");
  ASSERT_EQ(feeRecords(), 1u);
  FeeBytes f = fee(1);
  EXPECT_EQ(f.clientNumber(), 1001);
  EXPECT_EQ(f.hours(), 150);
  EXPECT_EQ(f.amount(), 17250);
  EXPECT_EQ(f.source(), 'B');
  EXPECT_EQ(descChain(f.firstDesc()), std::vector<std::string>{"CONFERENCE WITH TMUX"});
  EXPECT_TRUE(check().empty());
}

// A station that holds the lock and hangs: after a few seconds the save says what it waits for;
// the escape key gives the save up (nothing written, status 1, the reason on standard error),
// and so does SIGTERM, without waiting for the lock.
TEST_F(FeeTerminal, ALockHeldForeverCanBeGivenUp) {
  console::HandoverValues onNetwork = values();
  onNetwork.setText(3, "1");
  records::setLockDirectory(path(""));
  for (const char* ending : {"Escape", "SIGTERM"}) {
    SCOPED_TRACE(ending);
    std::filesystem::remove(path("rc"));
    session_ =
        std::make_unique<testsupport::TmuxSession>(std::string("qxfee-") + ending, path("pane"));
    ASSERT_NO_FATAL_FAILURE(startFee(onNetwork));
    ASSERT_NO_FATAL_FAILURE(typeFee());
    records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
    send("Y Enter");
    ASSERT_TRUE(waitFor("WAITING FOR QXLOCK.DTA, HELD BY ANOTHER STATION...ESC GIVES UP"))
        << screen();
    if (std::string(ending) == "Escape") {
      send("Escape");
    } else {
      ASSERT_EQ(::kill(static_cast<pid_t>(std::stol(slurp(path("pid")))), SIGTERM), 0);
    }
    EXPECT_EQ(waitForExit(), 1) << screen();
    EXPECT_TRUE(records::holdsLock(records::kLockSuiteData)) << "the run ended before the lock";
    records::releaseLock(records::kLockSuiteData, records::kNetworkFileLogging);
    const std::string err = slurp(path("err"));
    if (std::string(ending) == "Escape") {
      EXPECT_NE(err.find("QXFEE: error 70: permission denied: the wait for the lock "),
                std::string::npos)
          << err;
      EXPECT_NE(err.find("was given up before anything was written"), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "QXFEE: ended: SIGTERM\n");
    }
    EXPECT_EQ(feeRecords(), 0u);
    EXPECT_TRUE(check().empty());
    EXPECT_FALSE(std::filesystem::exists(path("qkfscn01.dta")));
  }
}

}  // namespace
}  // namespace feetest
