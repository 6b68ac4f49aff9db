// QXFEE on a real terminal: the program runs in a detached 80 x 25 tmux session of its own,
// the keys are sent with send-keys, and a fee added through the terminal backend is checked on
// the screen and in the bytes of the files.
#include <memory>

#include "core/console/handover_file.h"
#include "fee_office.h"
#include "tests/support/tmux_session.h"

namespace feetest {
namespace {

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
  std::unique_ptr<testsupport::TmuxSession> session_;
};

TEST_F(FeeTerminal, AddsAFee) {
  const std::string handover = path("handover.txt");
  console::writeHandoverFile(handover, console::handoverFileText(values()));
  ASSERT_TRUE(session_->start(
      testsupport::terminalCommand(std::string(BUILD_BIN_DIR) + "/QXFEE", handover, dir_)));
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
  send("Y Enter");
  ASSERT_TRUE(waitFor("REFERENCE:")) << screen();
  send("Escape");
  ASSERT_TRUE(waitFor("END")) << screen();
  send("Enter");
  ASSERT_TRUE(testsupport::TmuxSession::waitForFile(path("rc"))) << screen();
  EXPECT_EQ(std::stoi(slurp(path("rc"))), 0) << slurp(path("err"));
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

}  // namespace
}  // namespace feetest
