// The suite's programs chained as an office uses them, run headless from one key script: the
// menu starts the fee entry, a client not on file is added through client maintenance, a fee is
// saved for it, the verification list lists that fee, and the menu is left for the shell.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
// codes, rate code, rate and budgets as offered, OK. QXFEE: reference 00000, timekeeper and
// category as offered, the date's three parts, the code as offered, rate 100.00, 1.50 hours,
// the amount, the description as offered, OK; leave with escape and Enter. qxverwrt: save the
// list in the file offered, keep it. QXSUB: exit.
const std::string kKeys =
    "1{ENTER}"
    "1003{ENTER}Y{ENTER}"
    "{ENTER}NEW CLIENT LLC{ENTER}{ENTER}NEWCLIEN{ENTER}{ENTER}{ENTER}1{ENTER}{ENTER}{ENTER}"
    "1{ENTER}M{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}100{ENTER}1.5{ENTER}{ENTER}{ENTER}"
    "{ENTER}Y{ENTER}{ESC}{ENTER}"
    "S{ENTER}{ENTER}N{ENTER}"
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

  std::string dir_;
};

TEST_F(MenuChainTest, AddsAClientWhileEnteringTimeAndListsTheFee) {
  std::ofstream(dir_ + "keys.txt") << kKeys;
  const int status = shell(kBin + "/QXSUB --handover " + dir_ + "handover.txt --headless --keys " +
                           dir_ + "keys.txt --screen-dump " + dir_ + "screen.txt");
  ASSERT_EQ(status, 0) << contents("screen.txt");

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
  EXPECT_EQ(added.feeCount(), 1);
  const uint64_t feeRecord = added.firstFee();
  records::readClient(clients, previous);
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).clientNumber(), 1001);
  records::readClient(clients, next);
  EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).clientNumber(), 1006);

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
