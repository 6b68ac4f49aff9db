// QXEXP on a real terminal: the program runs in a detached 80 x 25 tmux session of its own,
// the keys are sent with send-keys, and a payment entered through the terminal backend is
// checked on the screen (the balance row included) and in the bytes of the files.
#include <memory>

#include "core/console/handover_file.h"
#include "tests/support/cost_office.h"
#include "tests/support/tmux_session.h"

namespace costtest {
namespace {

using testsupport::slurp;

class CostTerminal : public CostOffice {
 protected:
  void SetUp() override {
    if (!testsupport::TmuxSession::available()) GTEST_SKIP() << "tmux missing";
    CostOffice::SetUp();
    session_ = std::make_unique<testsupport::TmuxSession>("qxexp", path("pane"));
  }
  void TearDown() override {
    session_.reset();
    CostOffice::TearDown();
  }
  std::unique_ptr<testsupport::TmuxSession> session_;
};

TEST_F(CostTerminal, EntersAPayment) {
  writeLedger(40000);
  const std::string handover = path("handover.txt");
  console::writeHandoverFile(handover, console::handoverFileText(values()));
  testsupport::TmuxSession& t = *session_;
  ASSERT_TRUE(
      t.start(testsupport::terminalCommand(std::string(BUILD_BIN_DIR) + "/QXEXP", handover, dir_)));
  ASSERT_TRUE(t.waitFor("< ADD/CHANGE/DELETE COST/PAYMENT TRANSACTION >")) << t.screen();
  t.send("1001 Enter");
  ASSERT_TRUE(t.waitFor("ACME INDUSTRIES")) << t.screen();
  t.send("Enter Enter Enter");
  t.send("4 Enter");
  ASSERT_TRUE(t.waitFor("BAL DUE:     400.00")) << t.screen();
  ASSERT_TRUE(t.waitFor("STATEMENT #:")) << t.screen();
  t.send("1 Enter 125 Enter");
  ASSERT_TRUE(t.waitFor("125.00")) << t.screen();
  t.send("TMUX Enter Enter");
  ASSERT_TRUE(t.waitFor("OK? (Y/N):")) << t.screen();
  t.send("Y Enter");
  ASSERT_TRUE(t.waitFor("REFERENCE:")) << t.screen();
  t.send("Escape");
  ASSERT_TRUE(t.waitFor("END")) << t.screen();
  t.send("Enter");
  ASSERT_TRUE(testsupport::TmuxSession::waitForFile(path("rc"))) << t.screen();
  EXPECT_EQ(std::stoi(slurp(path("rc"))), 0) << slurp(path("err"));
  EXPECT_EQ(slurp(path("out")), "qxverwrt\n");
  ASSERT_EQ(costRecords(), 1u);
  CostBytes c = cost(1);
  EXPECT_EQ(c.clientNumber(), 1001);
  EXPECT_EQ(c.type(), '1');
  EXPECT_EQ(c.statement(), "0001");
  EXPECT_EQ(c.amount(), 12500);
  EXPECT_EQ(costLines(c.firstDesc()), std::vector<std::string>{"TMUX"});
  EXPECT_TRUE(check().empty());
}

}  // namespace
}  // namespace costtest
