// The driver's screens on the messy office: the disk-space warning and its escape, the
// questions, an answer N to the purge question, backing up from the purge date, and an N to
// the OK that starts the questions over.
#include <filesystem>
#include <map>

#include "apps/reorg/reorg_program.h"
#include "core/console/program_harness.h"
#include "tests/reorg/messy_office.h"

namespace reorgtest {
namespace {

class ReorgDriver : public MessyOffice {
 protected:
  // Runs the program with keys, keeping the screen as it stood at each key it waited for.
  console::HarnessResult run(const std::string& keys) {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setText(5, "011099");
    console::VirtualConsole screen;
    screen.feedKeys(keys);
    screens_.clear();
    screen.setKeyWaitObserver([&](const console::VirtualConsole& c) {
      std::vector<std::string> rows;
      for (int r = 1; r <= 25; ++r) rows.push_back(c.rowText(r));
      screens_.push_back(rows);
    });
    return console::runInHarness(reorg::runReorgProgram, v, std::move(screen));
  }

  std::map<std::string, std::string> allFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : names()) files[name] = contents(name);
    files.erase("QXLOCK.DTA");
    return files;
  }

  static std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
  }

  std::vector<std::vector<std::string>> screens_;  // [key][row - 1]
};

TEST_F(ReorgDriver, TheSpaceWarningEscapesToTheMenuTouchingNoFile) {
  // Counts no disk holds: 99 999 999 clients (1464 bytes each with the name sort, 6 249 999 key
  // blocks and 6 250 000 name-key records), with the 6 ledger records, 4 receipt allocations, 4
  // billing addresses and 3 allocation lines of the office.
  std::string keyHeader = blanks(256);
  put(keyHeader, 0, count(99999999, 8) + count(99999999, 8));
  createFile("qkclient.key", keyHeader);
  const auto before = allFiles();
  const auto result = run("OK{ENTER}");
  // The OK typed as one key each: the warning answers before the first key is read.
  ASSERT_FALSE(screens_.empty());
  const auto& warning = screens_[0];
  EXPECT_EQ(warning[3],
            padded("There is not enough available disk space to do the reorganization."));
  EXPECT_EQ(warning[4].substr(0, 28), "The disk space available is ");
  EXPECT_NE(warning[4].find(" bytes and you need 151200107673 bytes."), std::string::npos)
      << warning[4];
  EXPECT_EQ(warning[5].substr(0, 22), "You will need to free ");
  EXPECT_EQ(warning[8].substr(0, 65),
            "ENTER 'OK' TO CONTINUE WITH THE REORGANIZATION (ESC TO CANCEL)...");
  EXPECT_GE(result.beeps, 1);
  // OK goes on to the questions.
  ASSERT_GE(screens_.size(), 4u);
  EXPECT_EQ(screens_.back()[7], padded("DATE OF LAST PURGE: MM/DD/YY"));

  const auto escaped = run("{ESC}");
  EXPECT_TRUE(escaped.ended);
  EXPECT_EQ(escaped.end.kind, console::ProgramEnd::Kind::kMenu);
  EXPECT_EQ(allFiles(), before);
  EXPECT_FALSE(std::filesystem::exists(path("qkreorg.wrk")));
}

TEST_F(ReorgDriver, AskedNotToPurgeItKeepsBilledFeesAndTheLastPurgeDate) {
  const std::string log = contents("qklog.dta");
  // Y, then back up from the purge month to the question, N, OK.
  const auto result = run("Y{ENTER}{F3}N{ENTER}Y{ENTER}");
  ASSERT_TRUE(result.keysRanOut);
  const auto& questions = screens_[0];
  EXPECT_EQ(questions[4], padded("CAUTION:  If you want to maintain billed transactions for the"));
  EXPECT_EQ(questions[5], padded("          Recap of Hours report, DO NOT purge transactions."));
  EXPECT_EQ(questions[7], padded("DATE OF LAST PURGE: MM/DD/YY"));
  EXPECT_EQ(questions[9].substr(0, 70),
            "DO YOU WANT TO PURGE BILLED FEE AND COST/PAYMENT TRANSACTIONS? (Y/N): ");
  EXPECT_EQ(questions[15].substr(0, 75),
            "WARNING:  Before running this program, make a temporary backup of your data");
  EXPECT_EQ(screens_[2][11].substr(0, 12), "PURGE DATE: ");
  EXPECT_EQ(screens_[2][11].substr(12, 8), "01/10/99");
  EXPECT_EQ(contents("qklog.dta"), log);
  // The billed fees stay; the one marked deleted goes all the same.
  EXPECT_EQ(result.row(8), statisticsRow("FEE", "10", "1", "", "9"));
  EXPECT_EQ(result.row(9), statisticsRow("COST", "3", "", "", "3"));
}

TEST_F(ReorgDriver, AnNToTheOkAsksTheQuestionsAgain) {
  const auto before = allFiles();
  const auto result = run("N{ENTER}N{ENTER}{ESC}");
  EXPECT_TRUE(result.ended);
  // Keys N and Enter to the purge question, N and Enter to the OK, then the escape key on the
  // questions shown again from the start.
  ASSERT_EQ(screens_.size(), 5u);
  EXPECT_NE(screens_[2][13].find("OK? (Y/N):"), std::string::npos);
  EXPECT_EQ(screens_[4][7], padded("DATE OF LAST PURGE: MM/DD/YY"));
  EXPECT_EQ(screens_[4][13], std::string(80, ' '));
  EXPECT_EQ(allFiles(), before);
}

}  // namespace
}  // namespace reorgtest
