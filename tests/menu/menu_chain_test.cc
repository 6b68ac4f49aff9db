// The suite's programs chained as an office uses them, run headless from one key script: the
// menu starts the fee entry, a client not on file is added through client maintenance, a fee is
// saved for it, the verification list lists that fee, and the menu is left for the shell.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/records/client_lookup.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/verification_file.h"
#include "tools/qkcheck/check_directory.h"

namespace menu_test {
namespace {

const std::string kBin = BUILD_BIN_DIR;

// QXSUB: fee entry. QXFEE: client 1003 (between 1001 and 1006) is not on file; add it.
// qxedclnt: the offered number, name, second line, search name, contact, phone, primary
// timekeeper 1, secondary, originating, category 1, frequency M, then billable, the three tax
// codes, rate code, rate and budgets as offered, OK. QXFEE, back with the new client searched
// at once: reference 00000, the timekeeper, the date's three parts and the code as offered,
// rate 100.00, 1.50 hours, the amount, the description as offered, OK; leave with escape and
// Enter. qxverwrt: save the list in the file offered (no form feeds, no display, headings),
// the end-of-report key, keep it. QXSUB: exit.
const std::string kToQuestion = "1{ENTER}1003{ENTER}";
const std::string kToNewClient =
    kToQuestion +
    "Y{ENTER}"
    "{ENTER}NEW CLIENT LLC{ENTER}{ENTER}NEWCLIEN{ENTER}{ENTER}{ENTER}1{ENTER}{ENTER}{ENTER}"
    "1{ENTER}M{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
const std::string kKeys =
    kToNewClient +
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}100{ENTER}1.5{ENTER}{ENTER}{ENTER}"
    "{ENTER}Y{ENTER}{ESC}{ENTER}"
    "S{ENTER}{ENTER}N{ENTER}N{ENTER}Y{ENTER}xN{ENTER}"
    "8{ENTER}";

class MenuChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"QXSUB", "QXFEE", "qxedclnt", "qxverwrt", "qkseed"}) {
      if (!std::filesystem::exists(kBin + "/" + program)) {
        GTEST_SKIP() << program << " is not built";
      }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "chain_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    ASSERT_EQ(shell(kBin + "/qkseed --out " + dir_ + " --demo"), 0);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  static int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string contents(const std::string& name) const {
    std::ifstream in(dir_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs the chain from the menu on keys; the exit status of the last program.
  int runChain(const std::string& keys) const {
    std::ofstream(dir_ + "keys.txt") << keys;
    return shell(kBin + "/QXSUB --handover " + dir_ + "handover.txt --headless --keys " + dir_ +
                 "keys.txt --screen-dump " + dir_ + "screen.txt 2>/dev/null");
  }

  // Row n (from 1) of the last screen dump.
  std::string screenRow(int n) const {
    std::istringstream in(contents("screen.txt"));
    std::string line;
    for (int i = 0; i < n; ++i) std::getline(in, line);
    return line;
  }

  std::string dir_;
};

TEST_F(MenuChainTest, TheNewClientIsOnTheFeeScreenWhenClientMaintenanceEnds) {
  ASSERT_EQ(runChain(kToQuestion), 3);
  EXPECT_EQ(screenRow(21).substr(0, 24), "ADD NEW CLIENT? (Y/N): N");
  EXPECT_EQ(screenRow(3).substr(27, 11), "NOT ON FILE");
  std::filesystem::remove_all(dir_);
  ASSERT_EQ(shell(kBin + "/qkseed --out " + dir_ + " --demo"), 0);
  ASSERT_EQ(runChain(kToNewClient), 3);
  EXPECT_NE(screenRow(1).find("< ADD/CHANGE/DELETE FEE TRANSACTION >"), std::string::npos);
  EXPECT_EQ(screenRow(3).substr(0, 41), "CLIENT:          1003      NEW CLIENT LLC");
}

TEST_F(MenuChainTest, AddsAClientWhileEnteringTimeAndListsTheFee) {
  ASSERT_EQ(runChain(kKeys), 0) << contents("screen.txt");

  const std::vector<std::string> findings = qkcheck::checkDirectory(dir_);
  EXPECT_TRUE(findings.empty()) << findings.front();

  records::ClientFiles clients;
  clients.open(dir_);
  const std::optional<uint64_t> byNumber = records::findClientByNumber(clients, 1003);
  ASSERT_TRUE(byNumber.has_value());
  const std::optional<uint64_t> byName = records::findClientByName(clients, "NEWCLIEN");
  EXPECT_EQ(byName, byNumber);
  records::readClient(clients, *byNumber);
  records::ClientRecordView added(clients.master.buffer());
  EXPECT_EQ(added.clientName().substr(0, 15), "NEW CLIENT LLC ");
  const uint64_t previous = added.prevByNumber();
  const uint64_t next = added.nextByNumber();
  const uint64_t previousName = added.prevByName();
  const uint64_t nextName = added.nextByName();
  EXPECT_EQ(added.feeCount(), 1);
  const uint64_t feeRecord = added.firstFee();
  records::readClient(clients, previous);
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).clientNumber(), 1001);
  records::readClient(clients, next);
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).clientNumber(), 1006);
  // In name order it sits between two clients added after the last key rebuild.
  records::readClient(clients, previousName);
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).searchName(), "MORRISCL");
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).nextByName(), *byNumber);
  records::readClient(clients, nextName);
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).searchName(), "NEWTONEL");

  records::RecordFile fees;
  fees.open(dir_ + "qkfee.dta", records::kFeeRecordLength);
  fees.read(feeRecord);
  records::FeeTransactionView fee(fees.buffer());
  EXPECT_EQ(fee.clientNumber(), 1003);
  EXPECT_EQ(fee.hours(), 150);
  EXPECT_EQ(fee.amount(), 15000);

  records::RecordFile list;
  list.open(dir_ + "qkfver01.dta", records::kVerificationRecordLength);
  EXPECT_EQ(records::verifyCount(list), 1u);
  EXPECT_EQ(records::readVerificationEntry(list, 1).record, feeRecord);
  const std::string report = contents("REPORT01.TXT");
  EXPECT_NE(report.find("ADD  00001         1003 NEW CLIENT LLC   "), std::string::npos) << report;
  EXPECT_NE(report.find("     1.50       150.00\r\n"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "qkfscn01.dta"));
  records::RecordFile::closeAll();
}

}  // namespace
}  // namespace menu_test
