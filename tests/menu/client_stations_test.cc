// Several stations adding clients at the same moment on a network (types 1 and 2): each client
// maintenance run takes lock 1 around its append, so every client lands once, at its place in both
// chains.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/records/client_lookup.h"
#include "core/records/record_file.h"
#include "tests/support/station_process.h"
#include "tools/qkcheck/check_directory.h"

namespace menu_test {
namespace {

const std::string kBin = BUILD_BIN_DIR;
constexpr int kStations = 8;

// Client numbers between the demo office's 1001 and 1011, none of them on file.
const double kNumbers[kStations] = {1002, 1003, 1004, 1005, 1007, 1008, 1009, 1010};

std::string searchName(int station) {
  return "STATION" + std::to_string(station);
}

// The keys of one new client: the offered number, a name, the search name, primary timekeeper 1
// and category 1, the rest as offered, OK.
std::string keysFor(int station) {
  return "{ENTER}CLIENT OF STATION " + std::to_string(station) + "{ENTER}{ENTER}" +
         searchName(station) + "{ENTER}{ENTER}{ENTER}1{ENTER}{ENTER}{ENTER}1{ENTER}" +
         "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
}

class ClientStationsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    for (const char* program : {"qxedclnt", "qkseed"}) {
      if (!std::filesystem::exists(kBin + "/" + program)) GTEST_SKIP() << program;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "stations_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    const std::string seed = kBin + "/qkseed --out " + dir_ + " --demo";
    ASSERT_EQ(std::system(seed.c_str()), 0);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Writes station s's hand-over file and key script; the command line of its run.
  std::vector<std::string> prepare(int s) {
    std::ifstream in(dir_ + "handover.txt");
    const std::string handover = dir_ + "handover" + std::to_string(s) + ".txt";
    std::ofstream out(handover);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("1 stationNumber", 0) == 0) line = "1 stationNumber = " + std::to_string(s);
      if (line.rfind("3 networkType", 0) == 0)
        line = "3 networkType = " + std::to_string(GetParam());
      if (line.rfind("4 programOption", 0) == 0) line = "4 programOption = 101";
      if (line.rfind("18 handoverClientNumber", 0) == 0) {
        line = "18 handoverClientNumber = " + std::to_string(static_cast<int>(kNumbers[s - 1]));
      }
      out << line << "\n";
    }
    const std::string keys = dir_ + "keys" + std::to_string(s) + ".txt";
    std::ofstream(keys) << keysFor(s);
    return {kBin + "/qxedclnt", "--handover", handover, "--headless", "--keys", keys, "--no-chain"};
  }

  std::string dir_;
};

TEST_P(ClientStationsTest, ClientsAddedAtOnceAllLandAtTheirPlaces) {
  std::vector<std::vector<std::string>> commands;
  for (int s = 1; s <= kStations; ++s) commands.push_back(prepare(s));
  std::vector<pid_t> children;
  for (const auto& command : commands) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::vector<char*> argv;
      for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  const std::vector<std::string> findings = qkcheck::checkDirectory(dir_);
  EXPECT_TRUE(findings.empty()) << findings.front();
  records::ClientFiles clients;
  clients.open(dir_);
  for (int s = 1; s <= kStations; ++s) {
    SCOPED_TRACE(s);
    const std::optional<uint64_t> byNumber = records::findClientByNumber(clients, kNumbers[s - 1]);
    ASSERT_TRUE(byNumber.has_value());
    EXPECT_EQ(records::findClientByName(clients, searchName(s)), byNumber);
  }
  records::RecordFile::closeAll();
}

INSTANTIATE_TEST_SUITE_P(Networks, ClientStationsTest, testsupport::kStationNetworks,
                         testsupport::networkName);

}  // namespace
}  // namespace menu_test
