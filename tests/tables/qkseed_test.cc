// qkseed builds a data directory that reads back through the record layer and passes qkcheck.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_lookup.h"
#include "core/records/client_record.h"
#include "core/records/code_tables.h"
#include "core/records/record_file.h"
#include "core/records/short_code.h"

namespace tables_test {
namespace {

std::string bin(const std::string& tool) {
  return std::string(BUILD_BIN_DIR) + "/" + tool;
}

int run(const std::string& command) {
  const int status = std::system((command + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  std::string dir(const std::string& sub = "a") const { return (dir_ / sub).string(); }

  std::filesystem::path dir_;
};

TEST_F(QkseedTest, DemoPassesQkcheck) {
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir() + " --demo"), 0);
  ASSERT_TRUE(std::filesystem::exists(bin("qkcheck"))) << "qkcheck is not built";
  EXPECT_EQ(run(bin("qkcheck") + " " + dir()), 0);
}

TEST_F(QkseedTest, DemoReadsBackThroughTheRecordLayer) {
  ASSERT_EQ(run(bin("qkseed") + " --out " + dir() + " --demo"), 0);
  const std::string handover = slurp(dir() + "/handover.txt");
  EXPECT_NE(handover.find("21 dataPath = " + dir() + "/\n"), std::string::npos) << handover;
  EXPECT_NE(handover.find("26 tcodeCount = 20\n"), std::string::npos);

  records::RecordFile tcodes, shortCodes, descs;
  tcodes.open(dir() + "/qktcode.dta", 131);
  shortCodes.open(dir() + "/qktcode.key", 6);
  descs.open(dir() + "/qktcdesc.dta", 60);
  std::set<char> types;
  for (int n = 1; n <= 20; ++n) types.insert(records::readTcode(tcodes, n).tcodeType());
  EXPECT_EQ(types, (std::set<char>{'*', '0', '1', '2', '3', '4', '5', '6', '7'}));
  const auto research = records::findShortCode(shortCodes, "DOC");
  ASSERT_TRUE(research.has_value());
  const records::TcodeRecord doc = records::readTcode(tcodes, *research);
  EXPECT_EQ(doc.tcodeText().substr(0, 24), "PREPARATION OF DOCUMENTS");
  EXPECT_EQ(records::readTcodeLines(descs, doc).size(), 2u);

  // Two clients were added after the last key rebuild: the look-up reaches them by the chain.
  records::ClientFiles clients;
  clients.open(dir() + "/");
  EXPECT_EQ(records::clientCount(clients), 38u);
  EXPECT_EQ(clients.master.physicalCount(), 40u);
  for (uint64_t r = 39; r <= 40; ++r) {
    clients.master.read(r);
    const double number = records::ClientRecordView(clients.master.buffer()).clientNumber();
    SCOPED_TRACE(number);
    EXPECT_EQ(records::findClientByNumber(clients, number), r);
    clients.master.read(r);
    const std::string name = records::ClientRecordView(clients.master.buffer()).searchName();
    const auto byName = records::findClientByName(clients, name);
    ASSERT_TRUE(byName.has_value());
    clients.master.read(*byName);
    EXPECT_EQ(records::ClientRecordView(clients.master.buffer()).searchName(), name);
  }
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
    if (name == "handover.txt") continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(slurp(entry.path()), slurp(dir("b") + "/" + name));
    anyDiffers = anyDiffers || slurp(entry.path()) != slurp(dir("c") + "/" + name);
    ++files;
  }
  EXPECT_GE(files, 20u);
  EXPECT_TRUE(anyDiffers);
}

TEST_F(QkseedTest, RefusesABadCommandLine) {
  EXPECT_EQ(run(bin("qkseed") + " --demo"), 64);
  EXPECT_EQ(run(bin("qkseed") + " --out " + dir() + " --clients many"), 64);
}

}  // namespace
}  // namespace tables_test
