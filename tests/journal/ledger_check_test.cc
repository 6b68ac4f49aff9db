// qkcheck's view of the general-ledger files: a sound booked ledger, each kind of damage or
// unfinished work it reports, and the demo office booking a cost and still checking clean with
// its balances posted from its journal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"
#include "tools/qkcheck/check_general_ledger.h"

namespace gltest {
namespace {

using officebytes::mbf8;
using officebytes::put;

// The checker is called in-process on a ledger that QXEXP has booked, and damage is planted by
// overwriting single fields.
class LedgerCheck : public LedgerOffice {
 protected:
  // With balances on, the checker also adds up the journal lines and compares the sums with the
  // stored balances.
  std::vector<std::string> findings(bool balances = true) const {
    std::vector<std::string> out;
    qkcheck::checkGeneralLedger(path("gl"), balances, out);
    return out;
  }
  // The file is read whole, changed at the offset and written back, so the bytes around the patch
  // stay as booked.
  void patch(const std::string& file, size_t offset, const std::string& bytes) {
    std::string all = contents(file);
    put(all, offset, bytes);
    createFile(file, all);
  }
};

TEST_F(LedgerCheck, FindingsOfABookedLedger) {
  ASSERT_TRUE(run(photocopies() + payment("100") + kLeave, ledgerValues(true)).ended);
  // The ledger must be free of findings first, or a finding below could not be put down to its
  // patch.
  ASSERT_EQ(findings(), std::vector<std::string>{});
  // Records count from 1, are 430 bytes long and hold their balances from byte 46, eight bytes
  // each. Period 5 of year 0 is thus 46 + 40 = 86 bytes into the cash record.
  const size_t cashBalance = 430 * (recordOf(kCash) - 1) + 46 + 8 * 5;
  // The two transactions booked four lines, and the payment of 100.00 put 10000 cents on cash, so
  // 9999 is one cent off. Verification entry k starts at byte 9 * k, which puts entry 4 at 36. A
  // "P" as the redo log's first byte marks a booking still to be finished.
  struct Case {
    const char* name;
    std::string file;
    size_t offset;
    std::string bytes;
    std::string finding;
  } cases[] = {
      {"a balance its lines do not post", "gl/zjmstr1.dta", cashBalance, mbf8(9999),
       "zjmstr1.dta: account record 1 year 0 period 5 holds 9999, its lines post 10000"},
      {"journal count past its lines", "gl/zjtrans.key", 0, "       5",
       "zjtrans.key: 5 journal lines counted, 4 in zjtrans.dta"},
      {"a verification entry past the lines", "gl/zjver01.dta", 9 * 4, mbf8(7),
       "zjver01.dta: entry 4 names line 7 of 4 with mark '1'"},
      {"accounts out of order", "gl/zjmstr.key", 256 + 16, mbf8(950),
       "zjmstr.key: entry 2 and its account disagree"},
      {"a booking broken off", "gl/qxglredo.dta", 0, "P",
       "qxglredo.dta: a booking broken off by a stop (the next QXEXP start finishes it)"},
  };
  const std::vector<std::string> files = {"gl/zjmstr1.dta", "gl/zjtrans.key", "gl/zjver01.dta",
                                          "gl/zjmstr.key", "gl/qxglredo.dta"};
  std::vector<std::string> saved;
  // All five files are saved while sound and all are put back after each case, so a case need not
  // say what to restore.
  for (const std::string& f : files) saved.push_back(contents(f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    patch(c.file, c.offset, c.bytes);
    const std::vector<std::string> found = findings();
    // One damaged field may lead to several findings, so the expected one need only be among them.
    EXPECT_NE(std::find(found.begin(), found.end(), c.finding), found.end())
        << (found.empty() ? "none" : found.front());
    for (size_t i = 0; i < files.size(); ++i) createFile(files[i], saved[i]);
  }
}

TEST_F(LedgerCheck, AStationsUnbookedTransactionIsShown) {
  createFile("qkjpnd03.dta", "S" + std::string(182, ' '));
  std::vector<std::string> found;
  // The data directory is given here instead of gl, because the station files stand in it. The
  // exact comparison also demands that nothing else is reported.
  qkcheck::checkGeneralLedger(dir_, false, found);
  EXPECT_EQ(found, std::vector<std::string>{"qkjpnd03.dta: a transaction not booked yet (the "
                                            "station's next QXEXP start books it)"});
}

TEST_F(LedgerCheck, TheDemoOfficeBooksACostAndChecksClean) {
  const std::string bin = std::string(BUILD_BIN_DIR) + "/";
  const std::string demo = path("demo");
  // Inside this test the name hides the fixture's own run. A command ended by a signal gives -1,
  // which can't be taken for an exit status of 0.
  auto run = [](const std::string& command) {
    const int status = std::system((command + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(run(bin + "qkseed --out " + demo + " --demo"), 0);
  // The Y confirms the cost and the escape key leaves; no keys answer for journal lines. The key
  // file lies outside the demo directory, so the checker does not meet it.
  createFile("keys.txt",
             "1001{ENTER}{ENTER}{ENTER}{ENTER}CPY{ENTER}{ENTER}{ENTER}{ENTER}"
             "Y{ENTER}{ESC}{ENTER}");
  ASSERT_EQ(run(bin + "QXEXP --handover " + demo + "/handover.txt --keys " + path("keys.txt") +
                " --headless --no-chain"),
            0);
  // One cost gives two journal lines, its debit and its credit. The demo office keeps its ledger
  // files in its data directory, not in gl.
  EXPECT_EQ(contents("demo/zjtrans.key").substr(0, 8), "       2");
  EXPECT_EQ(run(bin + "qkcheck " + demo + " --journal-balances"), 0);
}

TEST_F(LedgerCheck, TheDemoOfficeBooksAFinanceChargeCreditAgainstReceivablesAndIncome) {
  // A credit of -25.00 lowers what client 1001 owes (1100, normal side D) and the finance
  // charges earned (4200, normal side C): both balances fall.
  const std::string bin = std::string(BUILD_BIN_DIR) + "/";
  const std::string demo = path("demo");
  ASSERT_EQ(std::system((bin + "qkseed --out " + demo + " --demo --quiet").c_str()), 0);
  createFile("keys.txt",
             "1001{ENTER}{ENTER}{ENTER}{ENTER}FCC{ENTER}-25{ENTER}{ENTER}{ENTER}"
             "Y{ENTER}{ESC}{ENTER}");
  ASSERT_EQ(std::system((bin + "QXEXP --handover " + demo + "/handover.txt --keys " +
                         path("keys.txt") + " --headless --no-chain > /dev/null")
                            .c_str()),
            0);
  ASSERT_EQ(contents("demo/zjtrans.key").substr(0, 8), "       2");
  const std::string master = contents("demo/zjmstr1.dta");
  // Finds the account by the number at the start of its record and adds up all 36 balances, so the
  // test need not know which period was posted. A missing account gives 0, which fails the checks
  // below.
  auto total = [&](double account) {
    for (uint64_t r = 1; 430 * r <= master.size(); ++r) {
      const std::string rec = officebytes::recordOf(master, 430, r);
      if (officebytes::readMbf8(rec, 0) != account) continue;
      double sum = 0;
      for (size_t b = 0; b < 36; ++b) sum += officebytes::readMbf8(rec, 46 + 8 * b);
      return sum;
    }
    return 0.0;
  };
  // A balance is signed by its account's normal side. That is why both fall below zero, although
  // one line is a debit and the other a credit.
  EXPECT_LT(total(1100), 0);
  EXPECT_LT(total(4200), 0);
  // The signs alone don't prove the amounts; this run also compares each balance with its journal
  // lines.
  EXPECT_EQ(std::system((bin + "qkcheck " + demo + " --journal-balances > /dev/null").c_str()), 0);
}

}  // namespace
}  // namespace gltest
