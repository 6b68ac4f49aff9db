// Several workstations on one data directory: QXEXP processes run headless at the same time on
// network types 1 and 2, each adding costs and payments to the same clients; then the same with
// stations killed at random moments and started again. Afterwards the files are sound and every
// cost saved is in its client's chain exactly once.
#include <map>

#include "tests/support/cost_office.h"
#include "tests/support/office_bytes.h"
#include "tests/support/station_rounds.h"

namespace costtest {
namespace {

using officebytes::readMbf8;
using officebytes::recordOf;

constexpr int kStations = 8;
constexpr int kCostsPerStation = 100;
constexpr int kClients = 5;

// The text that names cost f of station s, typed on its first description line.
std::string costName(int s, int f) {
  return "#" + std::to_string(s) + "-" + std::to_string(f) + "#";
}

// The name in a first description line; empty when it holds none.
std::string nameIn(const std::string& line) {
  const size_t from = line.find('#');
  const size_t to = from == line.npos ? line.npos : line.find('#', from + 1);
  return to == line.npos ? std::string() : line.substr(from, to - from + 1);
}

class CostStations : public CostOffice, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CostOffice::SetUp();
    clients_.clear();
    for (int c = 0; c < kClients; ++c) {
      clients_.push_back(feetest::ClientSetup{2001.0 + c, "CLIENT " + std::to_string(c),
                                              "CLNT" + std::to_string(c), ""});
    }
    writeOffice();
    writeCostFiles();
  }

  // The keys that add the given costs of station s (even ones photocopies, odd ones payments
  // of 10.00) and then leave.
  static std::string script(int s, const std::vector<int>& costs) {
    std::string keys;
    for (int f : costs) {
      keys += addFor(std::to_string(2001 + (f % kClients)));
      keys += f % 2 == 0 ? upToCode(std::to_string(kPhotocopies)) + kEnter
                         : upToCode(std::to_string(kPayment)) + kEnter + "10" + kEnter;
      keys += costName(s, f) + kEnter + kEnter + "Y" + kEnter;
    }
    return keys + "{ESC}{ENTER}";
  }

  testsupport::StationRun stations() const {
    return {std::string(BUILD_BIN_DIR) + "/QXEXP",
            values(),
            dir_,
            GetParam(),
            script,
            costName,
            [this] { return committedCosts(); },
            [this](int s) { return verificationCount(s); }};
  }

  // The next start finishes a save a kill broke off after its record was reachable.
  void repair(int round) const {
    ASSERT_TRUE(run("{ESC}" + kEnter).ended) << "round " << round;
    ASSERT_EQ(check(), std::vector<std::string>{}) << "round " << round;
  }

  // Every cost in the clients' chains: the name on its first line and how often it was met.
  // Checks each chain's length against the client's count.
  std::map<std::string, int> committedCosts() const {
    const std::string costs = contents("qkexp.dta");
    std::map<std::string, int> seen;
    for (size_t c = 0; c < clients_.size(); ++c) {
      const uint64_t last = clientLink(c, 640);
      uint64_t length = 0;
      for (uint64_t r = clientLink(c, 632); r != 0 && length <= costRecords();) {
        ++length;
        const std::string rec = recordOf(costs, 65, r);
        std::vector<std::string> lines = costLines(static_cast<uint64_t>(readMbf8(rec, 38)));
        EXPECT_EQ(lines.size(), 1u);
        if (!lines.empty()) ++seen[nameIn(lines[0])];
        if (r == last) break;
        r = static_cast<uint64_t>(readMbf8(rec, 30));
      }
      EXPECT_EQ(static_cast<double>(length), clientCostCount(c)) << "client " << c;
    }
    return seen;
  }

  uint64_t verificationCount(int s) const {
    const std::string name = "qkever0" + std::to_string(s) + ".dta";
    return std::strtoull(contents(name).substr(0, 7).c_str(), nullptr, 10);
  }
};

TEST_P(CostStations, EightStationsAddTheirCostsExactlyOnce) {
  testsupport::runAtOnce(stations(), kStations, kCostsPerStation);
  EXPECT_EQ(check(), std::vector<std::string>{});
  EXPECT_EQ(costRecords(), static_cast<uint64_t>(kStations * kCostsPerStation));
  EXPECT_EQ(keyCount(32), static_cast<uint64_t>(kStations * kCostsPerStation));
  EXPECT_EQ(keyCount(40), static_cast<uint64_t>(kStations * kCostsPerStation));
  std::map<std::string, int> seen = committedCosts();
  EXPECT_EQ(seen.size(), static_cast<size_t>(kStations * kCostsPerStation));
  for (int s = 1; s <= kStations; ++s) {
    for (int f = 0; f < kCostsPerStation; ++f) {
      EXPECT_EQ(seen[costName(s, f)], 1) << costName(s, f);
    }
    EXPECT_EQ(verificationCount(s), static_cast<uint64_t>(kCostsPerStation));
    EXPECT_FALSE(exists("qkescn0" + std::to_string(s) + ".dta"));
    EXPECT_FALSE(exists("qkledg0" + std::to_string(s) + ".dta"));
  }
}

TEST_P(CostStations, KilledStationsLoseNothingTheyFinished) {
  testsupport::runKillRounds(stations(), kStations, kCostsPerStation, 20261224,
                             [this](int round) { repair(round); });
  if (HasFatalFailure()) return;
  std::map<std::string, int> seen = committedCosts();
  // Every cost with a verification entry (a save that finished) is in the chains.
  for (int s = 1; s <= kStations; ++s) {
    const std::string list = contents("qkever0" + std::to_string(s) + ".dta");
    for (uint64_t k = 1; k <= verificationCount(s); ++k) {
      const std::string entry = recordOf(list, 14, k + 1);
      ASSERT_EQ(entry.size(), 14u);
      EXPECT_EQ(entry[0], 'A');
      const uint64_t record = static_cast<uint64_t>(readMbf8(entry, 6));
      std::vector<std::string> lines = costLines(cost(record).firstDesc());
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(seen[nameIn(lines[0])], 1) << lines[0];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, CostStations, testsupport::kStationNetworks,
                         testsupport::networkName);

}  // namespace
}  // namespace costtest
