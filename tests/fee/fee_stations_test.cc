// Several workstations on one data directory: QXFEE processes run headless at the same time on
// network types 1 and 2, each adding fees with descriptions to the same clients; then the same with
// stations killed at random moments and started again. Afterwards the files are sound and every
// fee saved is in its client's chain exactly once.
#include <map>

#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"
#include "tests/support/station_rounds.h"

namespace feetest {
namespace {

constexpr int kStations = 8;
constexpr int kFeesPerStation = 100;
// Enough that the kills land while the stations work, even on the lock service, whose saves
// flush nothing.
constexpr int kFeesPerKilledStation = 200;
constexpr int kClients = 5;

// The description that names fee f of station s.
std::string feeName(int s, int f) {
  return "S" + std::to_string(s) + " F" + std::to_string(f);
}

class Stations : public FeeOffice, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    clients_.clear();
    for (int c = 0; c < kClients; ++c) {
      clients_.push_back(
          ClientSetup{2001.0 + c, "CLIENT " + std::to_string(c), "CLNT" + std::to_string(c), ""});
    }
    writeOffice();
  }

  // The keys that add the given fees of station s and then leave.
  std::string script(int s, const std::vector<int>& fees) const {
    std::string keys;
    for (int f : fees) {
      keys += addFor(std::to_string(2001 + (f % kClients))) + upToCode("1") + kEnter + "1" +
              kEnter + kEnter + feeName(s, f) + kEnter + "SECOND LINE" + kEnter + kEnter + "Y" +
              kEnter;
    }
    return keys + "{ESC}{ENTER}";
  }

  testsupport::StationRun stations() const {
    return {std::string(BUILD_BIN_DIR) + "/QXFEE",
            values(),
            dir_,
            GetParam(),
            [this](int s, const std::vector<int>& fees) { return script(s, fees); },
            feeName,
            [this] { return committedFees(); },
            [this](int s) { return verificationCount(s); }};
  }

  // The next start finishes a save a kill broke off after its record was reachable.
  void repair(int round) const {
    ASSERT_TRUE(run("{ESC}" + kEnter).ended) << "round " << round;
    ASSERT_EQ(check(), std::vector<std::string>{}) << "round " << round;
  }

  // Every fee in the clients' chains, from the first to the last link: its first description
  // line and how often it was met. Checks each chain's length against the client's count.
  std::map<std::string, int> committedFees() const {
    const std::string fees = contents("qkfee.dta"), lines = contents("qkfdesc1.dta");
    std::map<std::string, int> seen;
    for (size_t c = 0; c < clients_.size(); ++c) {
      const uint64_t last = clientLink(c, 624);
      uint64_t length = 0;
      for (uint64_t r = clientLink(c, 616); r != 0 && length <= feeRecords();) {
        ++length;
        const std::string rec = recordOf(fees, 74, r);
        std::vector<std::string> text;
        for (uint64_t d = static_cast<uint64_t>(readMbf8(rec, 60)); d != 0 && text.size() < 13;) {
          const std::string line = recordOf(lines, 58, d);
          text.push_back(trimmed(line.substr(0, 50)));
          d = static_cast<uint64_t>(readMbf8(line, 50));
        }
        EXPECT_EQ(text.size(), 2u);
        // The first line is the code's standard text with the name typed after it.
        if (!text.empty()) ++seen[text[0].substr(std::string("CONFERENCE WITH ").size())];
        if (r == last) break;
        r = static_cast<uint64_t>(readMbf8(rec, 52));
      }
      EXPECT_EQ(static_cast<double>(length), clientFeeCount(c)) << "client " << c;
    }
    return seen;
  }

  uint64_t verificationCount(int s) const {
    std::string name = "qkfver0" + std::to_string(s) + ".dta";
    return std::strtoull(contents(name).substr(0, 7).c_str(), nullptr, 10);
  }
};

TEST_P(Stations, EightStationsAddTheirFeesExactlyOnce) {
  testsupport::runAtOnce(stations(), kStations, kFeesPerStation);
  EXPECT_EQ(check(), std::vector<std::string>{});
  EXPECT_EQ(feeRecords(), static_cast<uint64_t>(kStations * kFeesPerStation));
  std::map<std::string, int> seen = committedFees();
  EXPECT_EQ(seen.size(), static_cast<size_t>(kStations * kFeesPerStation));
  for (int s = 1; s <= kStations; ++s) {
    for (int f = 0; f < kFeesPerStation; ++f) EXPECT_EQ(seen[feeName(s, f)], 1) << feeName(s, f);
    EXPECT_EQ(verificationCount(s), static_cast<uint64_t>(kFeesPerStation));
  }
}

TEST_P(Stations, KilledStationsLoseNothingTheyFinished) {
  testsupport::runKillRounds(stations(), kStations, kFeesPerKilledStation, 20261222,
                             [this](int round) { repair(round); });
  if (HasFatalFailure()) return;
  std::map<std::string, int> seen = committedFees();
  // Every fee with a verification entry (a save that finished) is in the chains.
  for (int s = 1; s <= kStations; ++s) {
    std::string list = contents("qkfver0" + std::to_string(s) + ".dta");
    const uint64_t count = verificationCount(s);
    for (uint64_t k = 1; k <= count; ++k) {
      std::string entry = recordOf(list, 14, k + 1);
      ASSERT_EQ(entry.size(), 14u);
      EXPECT_EQ(entry[0], 'A');
      uint64_t record = static_cast<uint64_t>(readMbf8(entry, 6));
      std::vector<std::string> lines = descChain(fee(record).firstDesc());
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(seen[lines[0].substr(16)], 1) << lines[0];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, Stations, testsupport::kStationNetworks,
                         testsupport::networkName);

}  // namespace
}  // namespace feetest
