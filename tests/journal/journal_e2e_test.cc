// The journal screen on a real terminal: QXEXP in a detached 80 x 25 tmux session books a payment
// on costs whose credit account is no longer on file, so that the automatic entry cannot be
// made; the screen says why and shows the receivable panel with nothing written over.
#include <memory>
#include <sstream>
#include <vector>

#include "core/console/handover_file.h"
#include "tests/support/ledger_office.h"
#include "tests/support/tmux_session.h"

namespace gltest {
namespace {

using testsupport::slurp;

class JournalTerminal : public LedgerOffice {
 protected:
  void SetUp() override {
    if (!testsupport::TmuxSession::available()) GTEST_SKIP() << "tmux missing";
    LedgerOffice::SetUp();
    session_ = std::make_unique<testsupport::TmuxSession>("qxjournal", path("pane"));
  }
  void TearDown() override {
    session_.reset();
    LedgerOffice::TearDown();
  }
  std::unique_ptr<testsupport::TmuxSession> session_;
};

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

TEST_F(JournalTerminal, TheScreenSaysWhyTheAutomaticEntryWasNotMade) {
  writeLedger(40000);
  const std::string handover = path("handover.txt");
  console::writeHandoverFile(handover, console::handoverFileText(ledgerValues(true)));
  testsupport::TmuxSession& t = *session_;
  ASSERT_TRUE(
      t.start(testsupport::terminalCommand(std::string(BUILD_BIN_DIR) + "/QXEXP", handover, dir_)));
  ASSERT_TRUE(t.waitFor("< ADD/CHANGE/DELETE COST/PAYMENT TRANSACTION >")) << t.screen();
  t.send("1001 Enter Enter Enter Enter");
  t.send(std::to_string(costtest::kCostPayment) + " Enter");
  ASSERT_TRUE(t.waitFor("STATEMENT #:")) << t.screen();
  t.send("Enter 5 Enter Enter Enter");
  ASSERT_TRUE(t.waitFor("OK? (Y/N):")) << t.screen();
  t.send("Y Enter");
  ASSERT_TRUE(t.waitFor("< G/L JOURNAL ENTRY >")) << t.screen();
  ASSERT_TRUE(t.waitFor("AUTOMATIC ENTRY NOT MADE")) << t.screen();
  const std::vector<std::string> rows = rowsOf(t.screen());
  ASSERT_GE(rows.size(), 22u) << t.screen();
  EXPECT_EQ(rows[11].substr(0, 68),
            "AUTOMATIC ENTRY NOT MADE: CREDIT ACCOUNT NOT ON FILE OR NOT POSTABLE");
  EXPECT_EQ(rows[15].substr(0, 29), "LAST STATEMENT DATE: 05/31/26");
  EXPECT_EQ(rows[21].substr(0, 78),
            "FIN. CHRG:         0.00       0.00       0.00       0.00       0.00       0.00");
  EXPECT_EQ(lineCount(), 0u);
}

}  // namespace
}  // namespace gltest
