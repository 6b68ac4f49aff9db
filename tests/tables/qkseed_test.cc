// qkseed builds a data directory that reads back through the record layer and passes qkcheck.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_lookup.h"
#include "core/records/client_rates.h"
#include "core/records/client_record.h"
#include "core/records/code_tables.h"
#include "core/records/cost_transaction.h"
#include "core/records/record_file.h"
#include "core/records/short_code.h"

namespace tables_test {
namespace {

std::string bin(const std::string& tool) {
  return std::string(BUILD_BIN_DIR) + "/" + tool;
}

// Returns the command's exit code, or -1 when the shell did not exit normally. Both outputs are
// thrown away, so a test can judge only by the code and by the files left behind.
int run(const std::string& command) {
  const int status = std::system((command + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string and no
// error.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own path, made of the test name and the process id, so parallel runs do not
// meet. SetUp only clears what an earlier run left and creates nothing: qkseed has to make the
// directory and its parent itself.
class QkseedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() /
        ("qkseed_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The sub-name lets one test hold several offices side by side, as the seed comparison does with
  // a, b and c; TearDown removes them together.
  std::string dir(const std::string& sub = "a") const { return (dir_ / sub).string(); }

  std::filesystem::path dir_;
};

TEST_F(QkseedTest, DemoPassesQkcheck) {
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir() + " --demo"), 0);
  ASSERT_TRUE(std::filesystem::exists(bin("qkcheck"))) << "qkcheck is not built";
  EXPECT_EQ(run(bin("qkcheck") + " " + dir()), 0);
}

// The cost entry finds in the demo office a cost code of every type it takes, codes with a
// rate (rate code 7) and with an amount (rate code 8), and stored costs and payments.
TEST_F(QkseedTest, DemoHoldsCostCodesOfEveryTypeAndSomeCosts) {
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir() + " --demo"), 0);
  records::RecordFile tcodes, costs;
  tcodes.open(dir() + "/qktcode.dta", 131);
  costs.open(dir() + "/qkexp.dta", 65);
  std::set<char> types;
  bool rated = false, priced = false;
  for (int n = 1; n <= static_cast<int>(tcodes.physicalCount()); ++n) {
    const records::TcodeRecord t = records::readTcode(tcodes, n);
    // Fee codes (class 'F') and entries of type '*' are left out, so the set below describes only
    // what the cost entry can use.
    if (t.tcodeClass() == 'F' || t.tcodeType() == '*') continue;
    types.insert(t.tcodeType());
    rated = rated || t.tcodeRate() > 0;
    priced = priced || t.tcodeAmount() > 0;
  }
  // The sets must be equal, so an extra type fails as well as a missing one. Types '6' and '7'
  // occur in the whole table, as the read-back test shows, and must therefore belong to fee codes.
  EXPECT_EQ(types, (std::set<char>{'0', '1', '2', '3', '4', '5', '9'}));
  EXPECT_TRUE(rated);
  EXPECT_TRUE(priced);
  std::set<char> stored;
  // The cost file has no header record: transactions start at record 1 and run to the physical
  // end.
  for (uint64_t r = 1; r <= costs.physicalCount(); ++r) {
    costs.read(r);
    stored.insert(records::CostTransactionView(costs.buffer()).transType());
  }
  EXPECT_TRUE(stored.count('0') && stored.count('1')) << std::string(stored.begin(), stored.end());
}

TEST_F(QkseedTest, DemoReadsBackThroughTheRecordLayer) {
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir() + " --demo"), 0);
  const std::string handover = slurp(dir() + "/handover.txt");
  // The handover text names the data path with a closing slash, the same form that
  // ClientFiles::open is given below.
  EXPECT_NE(handover.find("21 dataPath = " + dir() + "/\n"), std::string::npos) << handover;
  EXPECT_NE(handover.find("26 tcodeCount = 25\n"), std::string::npos);

  records::RecordFile tcodes, shortCodes, descs;
  tcodes.open(dir() + "/qktcode.dta", 131);
  shortCodes.open(dir() + "/qktcode.key", 6);
  descs.open(dir() + "/qktcdesc.dta", 60);
  std::set<char> types;
  for (int n = 1; n <= 25; ++n) types.insert(records::readTcode(tcodes, n).tcodeType());
  EXPECT_EQ(types, (std::set<char>{'*', '0', '1', '2', '3', '4', '5', '6', '7', '9'}));
  // The look-up goes through the key file and yields a record number in qktcode.dta, which the
  // next read uses directly. This ties the key file, the code table and the description lines
  // together.
  const auto research = records::findShortCode(shortCodes, "DOC");
  ASSERT_TRUE(research.has_value());
  const records::TcodeRecord doc = records::readTcode(tcodes, *research);
  EXPECT_EQ(doc.tcodeText().substr(0, 24), "PREPARATION OF DOCUMENTS");
  EXPECT_EQ(records::readTcodeLines(descs, doc).size(), 2u);

  // Two clients were added after the last key rebuild: the look-up reaches them by the chain.
  records::ClientFiles clients;
  clients.open(dir() + "/");
  // The count covers 38 clients while the file holds 40 records, so records 39 and 40 are the two
  // added later.
  EXPECT_EQ(records::clientCount(clients), 38u);
  EXPECT_EQ(clients.master.physicalCount(), 40u);
  for (uint64_t r = 39; r <= 40; ++r) {
    clients.master.read(r);
    const double number = records::ClientRecordView(clients.master.buffer()).clientNumber();
    SCOPED_TRACE(number);
    EXPECT_EQ(records::findClientByNumber(clients, number), r);
    // The look-up was handed the same ClientFiles, so the master buffer may by now hold another
    // record; record r is read again before its name is taken.
    clients.master.read(r);
    const std::string name = records::ClientRecordView(clients.master.buffer()).searchName();
    const auto byName = records::findClientByName(clients, name);
    ASSERT_TRUE(byName.has_value());
    clients.master.read(*byName);
    // The name is compared and not the record number, because another client may bear the same
    // name and be found first.
    EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).searchName(), name);
  }
}

// Every source the fee entry takes a rate from occurs in the demo office: the client rate file
// (keyed by timekeeper, one timekeeper named twice), a table of rates by level with an empty
// level, a table of rate codes by level naming codes 1 to 6, 7, 8 and 9, the client's own rate,
// and transaction codes with a rate or an amount.
TEST_F(QkseedTest, DemoOffersEveryRateSource) {
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir() + " --demo"), 0);
  records::RecordFile keepers, tcodes, rateFile;
  keepers.open(dir() + "/qkempl.dta", 60);
  tcodes.open(dir() + "/qktcode.dta", 131);
  rateFile.open(dir() + "/qkclrate.dta", 176);
  std::set<int> working;
  std::set<int> levels;
  bool deletedKeeper = false;
  for (int n = 1; n <= static_cast<int>(keepers.physicalCount()); ++n) {
    const records::TimekeeperRecord t = records::readTimekeeper(keepers, n);
    // A name that starts with '*' marks a deleted timekeeper. Such a record must occur, but it
    // stays out of the working set, so a client rate keyed to it fails further down.
    if (t.timekeeperName()[0] == '*') {
      deletedKeeper = true;
      continue;
    }
    working.insert(n);
    // The level is stored as a digit character; '3' becomes 3, the index that clientRates takes.
    // Only levels in use by working timekeepers are gathered.
    levels.insert(t.timekeeperLevel() - '0');
    EXPECT_GT(t.levelRate(1), 0) << n;
  }
  EXPECT_TRUE(deletedKeeper);
  bool feeRate = false, feeAmount = false, billable = false;
  for (int n = 1; n <= static_cast<int>(tcodes.physicalCount()); ++n) {
    const records::TcodeRecord t = records::readTcode(tcodes, n);
    if (t.tcodeClass() != 'F' || t.tcodeType() != '0') continue;
    // Tenths of a cent: a code's fee rate is an ordinary lawyer's rate, not ten times one.
    if (t.tcodeRate() > 0) {
      feeRate = true;
      // The limit is 500.00 in cents; a rate read ten times too high, such as 1500.00 for 150.00,
      // would break it.
      EXPECT_LE(t.feeRateCents(), 50000) << n;
    }
    feeAmount = feeAmount || t.tcodeAmount() > 0;
    billable = billable || t.tcodeBillCode() == '0';
  }
  EXPECT_TRUE(feeRate && feeAmount && billable);

  records::ClientFiles clients;
  clients.open(dir() + "/");
  bool rateTable = false, emptyLevel = false, ownRate = false, noTable = false;
  std::set<int> tableCodes;
  for (uint64_t r = 1; r <= clients.master.physicalCount(); ++r) {
    clients.master.read(r);
    const records::ClientRecordView c(clients.master.buffer());
    const char kind = c.clientRateKind();
    // A kind other than 'R' or 'C' means that the client has no table by level.
    noTable = noTable || (kind != 'R' && kind != 'C');
    ownRate = ownRate || (c.clientRateCode() == "9" && c.clientRate() > 0);
    for (int level : levels) {
      const double entry = c.clientRates(level);
      // In an 'R' table the entry is the rate itself. The conditional picks which flag to set: a
      // positive entry proves a filled level, anything else an empty one.
      if (kind == 'R') (entry > 0 ? rateTable : emptyLevel) = true;
      // In a 'C' table the entry is a rate code, stored as a number, and 0 stands for a level
      // without a code.
      if (kind == 'C') tableCodes.insert(static_cast<int>(entry));
    }
  }
  EXPECT_TRUE(rateTable && emptyLevel && ownRate && noTable);
  EXPECT_TRUE(tableCodes.count(0) && tableCodes.count(7) && tableCodes.count(8) &&
              tableCodes.count(9));
  EXPECT_TRUE(std::any_of(tableCodes.begin(), tableCodes.end(),
                          [](int code) { return code >= 1 && code <= 6; }));

  const uint64_t count = records::clientRatesCount(rateFile);
  ASSERT_GT(count, 0u);
  bool twice = false;
  // Record 1 is not a rate record, so the counted ones lie at 2 to count + 1: a count of 3 means
  // records 2, 3 and 4.
  for (uint64_t r = 2; r <= count + 1; ++r) {
    rateFile.read(r);
    const records::ClientRates rates(rateFile.buffer());
    // A multiset keeps repeated keys, which is what lets the test see one timekeeper named twice
    // for the same client; a set would hide it.
    std::multiset<int> keys;
    for (int k = 1; k <= 24; ++k) {
      const std::string key = rates.rateKey(k);
      // Three blanks mark an unused slot among the 24. They must be skipped before std::stoi,
      // which throws when it finds no digits.
      if (key == "   ") continue;
      keys.insert(std::stoi(key));
      EXPECT_TRUE(working.count(std::stoi(key))) << key;
      EXPECT_GT(rates.rateValue(k), 0);
    }
    EXPECT_FALSE(keys.empty());
    twice = twice ||
            std::any_of(keys.begin(), keys.end(), [&](int key) { return keys.count(key) > 1; });
    const auto found = records::findClientRates(rateFile, rates.clientNumber());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->clientNumber(), rates.clientNumber());
  }
  EXPECT_TRUE(twice);
}

TEST_F(QkseedTest, SameSeedSameBytes) {
  const std::string args = " --clients 300 --fees 2000 --costs 900 --ledger 700 --seed 7";
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir("a") + args), 0);
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir("b") + args), 0);
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir("c") +
                " --clients 300 --fees 2000 --costs 900 --ledger 700 --seed 8"),
            0);
  size_t files = 0;
  bool anyDiffers = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir("a"))) {
    const std::string name = entry.path().filename().string();
    // The handover text contains the output path, so it differs between a and b even with equal
    // seeds.
    if (name == "handover.txt") continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(slurp(entry.path()), slurp(dir("b") + "/" + name));
    // One differing file is enough, since some files may not depend on the seed at all.
    anyDiffers = anyDiffers || slurp(entry.path()) != slurp(dir("c") + "/" + name);
    ++files;
  }
  // Guards against a loop that compared few files or none and so proved nothing.
  EXPECT_GE(files, 20u);
  EXPECT_TRUE(anyDiffers);
}

TEST_F(QkseedTest, RefusesABadCommandLine) {
  // 64 is EX_USAGE of sysexits.h. The first command lacks --out, the second gives a count that is
  // not a number.
  EXPECT_EQ(run(bin("qkseed") + " --demo"), 64);
  EXPECT_EQ(run(bin("qkseed") + " --out " + dir() + " --clients many"), 64);
}

}  // namespace
}  // namespace tables_test
