// Eight stations booking at once on network types 1 and 2: QXEXP processes add costs and payments
// of one client with the automatic journal; then the same with stations killed at random moments
// and started again. The journal's debits equal its credits, every transaction's two lines are
// there once, every line has its verification entry, and each balance is the sum of its lines.
#include <map>
#include <random>

#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"
#include "tests/support/station_process.h"

namespace gltest {
namespace {

using testsupport::waitForStation;

constexpr int kStations = 8;
constexpr int kPerStation = 30;

std::string nameOf(int s, int f) {
  return "#" + std::to_string(s) + "-" + std::to_string(f) + "#";
}

class JournalStations : public LedgerOffice, public ::testing::WithParamInterface<int> {
 protected:
  // Even transactions are photocopies, odd ones payments, each of its own amount (so that no
  // two stations save the same bytes) and named on its first description line.
  static std::string script(int s) {
    std::string keys;
    for (int f = 0; f < kPerStation; ++f) {
      const std::string amount = std::to_string(100 * s + f + 1) + kEnter;
      keys += costtest::addFor("1001");
      keys += f % 2 == 0 ? costtest::upToCode(std::to_string(costtest::kPhotocopies)) + amount
                         : costtest::upToCode(std::to_string(costtest::kPayment)) + kEnter + amount;
      keys += nameOf(s, f) + kEnter + kEnter + "Y" + kEnter;
    }
    return keys + kLeave;
  }
  pid_t start(int s, const std::string& keys) const {
    return testsupport::startStation(std::string(BUILD_BIN_DIR) + "/QXEXP", ledgerValues(true), s,
                                     keys, dir_, GetParam());
  }

  // Checks the journal as a whole; returns how often each name was booked (its lines / 2).
  std::map<std::string, int> checkJournal() const {
    const uint64_t n = lineCount();
    EXPECT_EQ(gl("zjtrans.dta").size(), 85 * n);
    double debit = 0, credit = 0;
    std::map<double, double> posted;  // account: signed by its normal side
    std::map<std::string, std::pair<int, int>> sides;
    for (uint64_t k = 1; k <= n; ++k) {
      const LineBytes l = line(k);
      const double amount = l.amount();
      (l.side() == 'D' ? debit : credit) += amount;
      const char normal = accounts_[recordOf(l.account()) - 1].side;
      posted[l.account()] += l.side() == normal ? amount : -amount;
      const std::string d = l.description();
      const size_t from = d.find('#');
      const std::string name = d.substr(from, d.find('#', from + 1) - from + 1);
      auto& [debits, credits] = sides[name];
      ++(l.side() == 'D' ? debits : credits);
    }
    EXPECT_EQ(debit, credit);
    for (const auto& [account, sum] : posted) {
      EXPECT_EQ(balance(recordOf(account), 0, 5), sum) << account;
    }
    const auto entries = verificationEntries();
    EXPECT_EQ(entries.size(), n);
    for (uint64_t k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(entries[k].second, '1');
    }
    std::map<std::string, int> booked;
    for (const auto& [name, count] : sides) {
      EXPECT_EQ(count.first, 1) << name;
      EXPECT_EQ(count.second, 1) << name;
      ++booked[name];
    }
    return booked;
  }
};

TEST_P(JournalStations, EightStationsBookEveryTransactionOnce) {
  std::vector<pid_t> pids;
  for (int s = 1; s <= kStations; ++s) pids.push_back(start(s, script(s)));
  for (pid_t pid : pids) {
    const int status = waitForStation(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(check(), std::vector<std::string>{});
  EXPECT_EQ(lineCount(), static_cast<uint64_t>(2 * kStations * kPerStation));
  const std::map<std::string, int> booked = checkJournal();
  EXPECT_EQ(booked.size(), static_cast<size_t>(kStations * kPerStation));
}

TEST_P(JournalStations, KilledStationsLeaveABalancedJournal) {
  std::mt19937 random(20261224);
  std::vector<pid_t> pids;
  for (int s = 1; s <= kStations; ++s) pids.push_back(start(s, script(s)));
  // The kills come while the stations book.
  for (int wait = 0; wait < 500 && lineCount() < 8; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  testsupport::killAtRandom(pids, random);
  for (pid_t pid : pids) waitForStation(pid);
  // Each station starts again: what a stop left is finished at start. A station stopped in the
  // one step between linking its cost and listing it asks on the journal screen, and books.
  pids.clear();
  for (int s = 1; s <= kStations; ++s) pids.push_back(start(s, kLeave));
  for (pid_t pid : pids) waitForStation(pid);
  for (int s = 1; s <= kStations; ++s) {
    if (contents("qkjpnd0" + std::to_string(s) + ".dta").substr(0, 1) != "P") continue;
    console::HandoverValues v = ledgerValues(true);
    v.setText(1, std::to_string(s));
    v.setText(3, std::to_string(GetParam()));
    run("Y" + kEnter + "Y" + kEnter + kLeave + kLeave, v);
  }
  EXPECT_EQ(check(), std::vector<std::string>{});
  EXPECT_EQ(contents("gl/qxglredo.dta").substr(0, 1), " ");
  const std::map<std::string, int> booked = checkJournal();
  EXPECT_GE(booked.size(), 4u);
  EXPECT_LE(booked.size(), costRecords());
}

INSTANTIATE_TEST_SUITE_P(Networks, JournalStations, testsupport::kStationNetworks,
                         testsupport::networkName);

}  // namespace
}  // namespace gltest
