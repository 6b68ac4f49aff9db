// Eight workstations on two machines: the stations are split over two FUSE mounts of one
// GlusterFS volume, each mount a client with caches of its own. Fee entries and cost entries
// with the automatic journal save at once on network types 1 and 2 (half the stations each), then
// again with stations killed and started again; a work-in-process report runs through one mount
// while the other saves, and a reorganization through one mount while a station of the other
// waits to save. On the volume
// as installed (its client caches on) each station either works or refuses the share before it
// writes. Afterwards every acknowledged entry is on file once and qkcheck is clean through both
// mounts.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "apps/reorg/reorg_program.h"
#include "core/console/handover_file.h"
#include "core/records/client_record.h"
#include "tests/support/fee_keys.h"
#include "tests/support/gluster_volume.h"
#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"
#include "tests/support/shell_run.h"
#include "tests/support/spawn_quiet.h"
#include "tests/support/station_process.h"
#include "tests/support/station_starter.h"

namespace glustertest {
namespace {

using feetest::kEnter;
using officebytes::readMbf8;
namespace fs = std::filesystem;

constexpr int kStations = 8;
constexpr const char* kRefusal = "SHARE UNFIT FOR SEVERAL WORKSTATIONS";

bool isFeeStation(int s) {
  return s % 2 == 1;
}
// Entry e of station s, written into its first description line.
std::string nameOf(int s, int e) {
  return "#" + std::to_string(s) + "-" + std::to_string(e) + "#";
}

// One kind of transaction chain: the file, its description file, and where the links are.
struct Chain {
  const char* file;
  const char* lines;
  size_t length, next, firstDesc;
  size_t clientFirst, clientLast;
  const char* verification;  // prefix of the station's list
};
constexpr Chain kFees{"qkfee.dta", "qkfdesc1.dta", 74, 52, 60, 616, 624, "qkfver0"};
constexpr Chain kCosts{"qkexp.dta",
                       "qkedesc1.dta",
                       65,
                       30,
                       38,
                       records::kClientFirstCostOffset,
                       records::kClientLastCostOffset,
                       "qkever0"};

class SharedOffice : public gltest::LedgerOffice {
 protected:
  virtual bool tuned() const { return true; }

  void SetUp() override {
    LedgerOffice::SetUp();
    if (HasFatalFailure()) return;
    volume_ = std::make_unique<testsupport::GlusterVolume>(tuned());
    if (volume_->unavailable()) {
      GTEST_SKIP() << "no GlusterFS volume on this machine: " << volume_->why();
    }
    ASSERT_EQ(volume_->why(), "") << "the GlusterFS volume cannot be built";
    const std::string office = volume_->mountA() + "office/";
    fs::copy(dir_, office, fs::copy_options::recursive);
    fs::remove_all(dir_);
    dir_ = office;
    officeB_ = volume_->mountB() + "office/";
    std::printf("volume %s, mounts %s and %s\n", volume_->name().c_str(), volume_->mountA().c_str(),
                volume_->mountB().c_str());
  }
  void TearDown() override {
    records::setFileIo(nullptr);
    LedgerOffice::TearDown();
    volume_.reset();
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  // Makes this process's next reads of the office come from the volume: mount A's kernel keeps
  // the pages the test read before, across opens, while the stations write through mount B.
  void dropCachedPages() const {
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (!entry.is_regular_file()) continue;
      const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
  }
  // Station s works through mount A for s <= 4, through mount B above.
  std::string officeOf(int s) const { return s <= kStations / 2 ? dir_ : officeB_; }
  console::HandoverValues valuesIn(const std::string& office) {
    const std::string mine = dir_;
    dir_ = office;
    console::HandoverValues v = ledgerValues(true);
    dir_ = mine;
    return v;
  }

  // The keys of station s for its entries to client 1001: fees of code CONFERENCE, or costs and
  // payments each of its own amount; each entry named on its first line.
  std::string script(int s, const std::vector<int>& entries) const {
    std::string keys;
    for (int e : entries) {
      if (isFeeStation(s)) {
        keys += feetest::addFor("1001") + feetest::upToCode(std::to_string(costtest::kConference)) +
                kEnter + "1" + kEnter + kEnter + nameOf(s, e) + kEnter + "SECOND LINE" + kEnter +
                kEnter + "Y" + kEnter;
        continue;
      }
      const std::string amount = std::to_string(100 * s + e + 1) + kEnter;
      keys += costtest::addFor("1001");
      keys += e % 2 == 0 ? costtest::upToCode(std::to_string(costtest::kPhotocopies)) + amount
                         : costtest::upToCode(std::to_string(costtest::kPayment)) + kEnter + amount;
      keys += nameOf(s, e) + kEnter + kEnter + "Y" + kEnter;
    }
    return keys + gltest::kLeave;
  }

  // Starts station s headless in its mount's office, stations 1, 2, 5 and 6 on network type 1
  // and 3, 4, 7 and 8 on type 2, so that fee and cost stations of both types share the locks; its
  // standard error goes to errS.txt of the local scratch directory.
  pid_t start(int s, const std::vector<int>& entries) {
    const std::string office = officeOf(s);
    console::HandoverValues v = valuesIn(office);
    v.setText(1, std::to_string(s));
    v.setText(3, std::to_string((s - 1) / 2 % 2 + 1));
    const std::string tag = std::to_string(s);
    const std::string handover = scratch() + "handover" + tag + ".txt";
    const std::string keys = scratch() + "keys" + tag + ".txt";
    console::writeHandoverFile(handover, console::handoverFileText(v));
    std::ofstream(keys) << script(s, entries);
    const std::string program =
        std::string(BUILD_BIN_DIR) + (isFeeStation(s) ? "/QXFEE" : "/QXEXP");
    return spawn({program, "--handover", handover, "--keys", keys, "--headless", "--no-chain"},
                 scratch() + "err" + tag + ".txt");
  }

  static pid_t spawn(std::vector<std::string> args, const std::string& errors) {
    const pid_t pid = testsupport::spawnQuiet(std::move(args), false, errors);
    EXPECT_NE(pid, 0);
    return pid;
  }

  // What station s wrote on its standard error in all its runs.
  std::string errorsOf(int s) const {
    return testsupport::slurp(scratch() + "err" + std::to_string(s) + ".txt");
  }

  // A local directory of the test's own for the stations' scripts and outputs.
  const std::string& scratch() const {
    if (scratch_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "qxglscratch_XXXXXX").string();
      EXPECT_NE(mkdtemp(pattern.data()), nullptr);
      scratch_ = pattern + "/";
    }
    return scratch_;
  }

  // How often each name stands in the chains of every client, walked from the first link to the
  // last; lines counts the description records met.
  std::map<std::string, int> onFile(const Chain& chain, const std::string& office,
                                    uint64_t& lines) const {
    const std::string records = testsupport::slurp(office + chain.file);
    const std::string descs = testsupport::slurp(office + chain.lines);
    const std::string clients = testsupport::slurp(office + "qkclient.dta");
    const uint64_t count = records.size() / chain.length;
    std::map<std::string, int> seen;
    lines = 0;
    for (uint64_t c = 1; c <= clients.size() / 710; ++c) {
      const std::string client = officebytes::recordOf(clients, 710, c);
      const auto last = static_cast<uint64_t>(readMbf8(client, chain.clientLast));
      uint64_t walked = 0;
      for (auto r = static_cast<uint64_t>(readMbf8(client, chain.clientFirst));
           r != 0 && r <= count && walked++ <= count;) {
        const std::string rec = officebytes::recordOf(records, chain.length, r);
        auto d = static_cast<uint64_t>(readMbf8(rec, chain.firstDesc));
        if (d != 0) {
          const std::string first = officebytes::recordOf(descs, 58, d).substr(0, 50);
          const size_t from = first.find('#');
          if (from != std::string::npos)
            ++seen[first.substr(from, first.find('#', from + 1) - from + 1)];
        }
        for (int k = 0; d != 0 && k < 13; ++k, ++lines) {
          d = static_cast<uint64_t>(readMbf8(officebytes::recordOf(descs, 58, d), 50));
        }
        if (r == last) break;
        r = static_cast<uint64_t>(readMbf8(rec, chain.next));
      }
    }
    return seen;
  }

  // Every name on file in either chain, through the given mount's office.
  std::map<std::string, int> allOnFile(const std::string& office) const {
    uint64_t lines = 0;
    std::map<std::string, int> seen = onFile(kFees, office, lines);
    for (const auto& [name, times] : onFile(kCosts, office, lines)) seen[name] += times;
    return seen;
  }

  // The entries station s acknowledged: its verification list's count.
  uint64_t acknowledged(int s) const {
    const Chain& chain = isFeeStation(s) ? kFees : kCosts;
    const std::string list =
        testsupport::slurp(dir_ + chain.verification + std::to_string(s) + ".dta");
    return std::strtoull(list.substr(0, 7).c_str(), nullptr, 10);
  }

  // The names of the entries station s acknowledged, through its verification list.
  std::vector<std::string> acknowledgedNames(int s) const {
    const Chain& chain = isFeeStation(s) ? kFees : kCosts;
    const std::string list = contents(chain.verification + std::to_string(s) + ".dta");
    const std::string records = contents(chain.file), descs = contents(chain.lines);
    std::vector<std::string> names;
    for (uint64_t k = 1; k <= acknowledged(s); ++k) {
      const auto r = static_cast<uint64_t>(readMbf8(officebytes::recordOf(list, 14, k + 1), 6));
      const std::string rec = officebytes::recordOf(records, chain.length, r);
      const auto d = static_cast<uint64_t>(readMbf8(rec, chain.firstDesc));
      const std::string first = officebytes::recordOf(descs, 58, d).substr(0, 50);
      const size_t from = first.find('#');
      names.push_back(from == std::string::npos
                          ? "record " + std::to_string(r)
                          : first.substr(from, first.find('#', from + 1) - from + 1));
    }
    return names;
  }

  // Starts QXWIPD through mount B as station 9 with the nightly report's keys (every client to
  // WIPNIGHT.TXT in the data directory).
  // A cost station stopped between linking its cost and listing it asks on the journal screen
  // at its next start: it is answered there and books, so that the station's next run enters
  // its costs.
  void bookPendingJournals() {
    for (int s = 2; s <= kStations; s += 2) {
      if (contents("qkjpnd0" + std::to_string(s) + ".dta").substr(0, 1) != "P") continue;
      console::HandoverValues v = valuesIn(dir_);
      v.setText(1, std::to_string(s));
      run("Y" + kEnter + "Y" + kEnter + gltest::kLeave + gltest::kLeave, v);
    }
  }

  pid_t startReportOnB() {
    console::HandoverValues v = valuesIn(officeB_);
    v.setText(1, "9");
    v.setText(3, "1");
    const std::string handover = scratch() + "handover9.txt";
    console::writeHandoverFile(handover, console::handoverFileText(v));
    return spawn({std::string(BUILD_BIN_DIR) + "/QXWIPD", "--handover", handover, "--keys",
                  std::string(SOURCE_DIR) + "/docs/nightly-wip.keys", "--headless", "--no-chain",
                  "--screen-dump", scratch() + "report9.txt"},
                 scratch() + "err9.txt");
  }

  // qkcheck of the office with the journal's balances through one mount: its findings.
  std::string qkcheckThrough(const std::string& office) const {
    const testsupport::ShellOutcome r = testsupport::runShell(
        std::string(BUILD_BIN_DIR) + "/qkcheck --quiet --journal-balances " + office, scratch());
    return r.status == 0 ? std::string()
                         : "status " + std::to_string(r.status) + ": " + r.out + r.err;
  }
  void expectCleanThroughBoth() const {
    dropCachedPages();
    EXPECT_EQ(qkcheckThrough(dir_), "") << "through mount A";
    EXPECT_EQ(qkcheckThrough(officeB_), "") << "through mount B";
  }

  // qkshare from both mounts at once in a directory of the volume: each one's output and status.
  std::vector<testsupport::ShellOutcome> shareCheckFromBoth() const {
    fs::create_directories(volume_->mountA() + "trial");
    const std::string qkshare = std::string(BUILD_BIN_DIR) + "/qkshare --seconds 3 ";
    fs::create_directories(scratch() + "a");
    fs::create_directories(scratch() + "b");
    auto other = std::async(std::launch::async, [&] {
      return testsupport::runShell(qkshare + volume_->mountB() + "trial", scratch() + "b");
    });
    std::vector<testsupport::ShellOutcome> both;
    both.push_back(testsupport::runShell(qkshare + volume_->mountA() + "trial", scratch() + "a"));
    both.push_back(other.get());
    return both;
  }

  std::unique_ptr<testsupport::GlusterVolume> volume_;
  std::string officeB_;
  mutable std::string scratch_;
};

std::vector<int> firstEntries(int n) {
  std::vector<int> all;
  for (int e = 0; e < n; ++e) all.push_back(e);
  return all;
}

TEST_F(SharedOffice, EightStationsOverTwoMountsSaveEveryEntryOnce) {
  constexpr int kEach = 25;
  uint64_t feeLines = 0, costLines = 0;
  onFile(kFees, dir_, feeLines);
  onFile(kCosts, dir_, costLines);
  const uint64_t fees = contents("qkfee.dta").size() / 74,
                 costs = contents("qkexp.dta").size() / 65;
  const uint64_t descs = contents("qkfdesc1.dta").size() / 58,
                 costDescs = contents("qkedesc1.dta").size() / 58;
  const uint64_t journal = lineCount();
  std::vector<pid_t> pids;
  for (int s = 1; s <= kStations; ++s) pids.push_back(start(s, firstEntries(kEach)));
  for (int s = 1; s <= kStations; ++s) {
    const int status = testsupport::waitStatus(pids[s - 1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "station " << s << ": " << status << " " << errorsOf(s);
    EXPECT_EQ(errorsOf(s), "") << "station " << s;
    EXPECT_EQ(acknowledged(s), static_cast<uint64_t>(kEach)) << "station " << s;
  }
  expectCleanThroughBoth();
  const std::map<std::string, int> seen = allOnFile(dir_);
  for (int s = 1; s <= kStations; ++s) {
    for (int e = 0; e < kEach; ++e)
      EXPECT_EQ(seen.count(nameOf(s, e)) ? seen.at(nameOf(s, e)) : 0, 1) << nameOf(s, e);
  }
  EXPECT_EQ(allOnFile(officeB_), seen) << "mount B sees other chains";
  // The files grew by exactly the saves: 4 stations of fees with 2 lines each, 4 of costs and
  // payments with 1 line and 2 journal lines each.
  uint64_t feeLinesNow = 0, costLinesNow = 0;
  onFile(kFees, dir_, feeLinesNow);
  onFile(kCosts, dir_, costLinesNow);
  const uint64_t each = kStations / 2 * kEach;
  EXPECT_EQ(contents("qkfee.dta").size() / 74, fees + each);
  EXPECT_EQ(contents("qkexp.dta").size() / 65, costs + each);
  EXPECT_EQ(feeLinesNow, feeLines + 2 * each);
  EXPECT_EQ(costLinesNow, costLines + each);
  EXPECT_EQ(contents("qkfdesc1.dta").size() / 58, descs + 2 * each);
  EXPECT_EQ(contents("qkedesc1.dta").size() / 58, costDescs + each);
  EXPECT_EQ(lineCount(), journal + 2 * each);
}

TEST_F(SharedOffice, KilledStationsOverTwoMountsLoseNothingAcknowledged) {
  constexpr int kEach = 20;
  std::mt19937 random(20270104);
  std::map<int, std::vector<int>> remaining;
  for (int s = 1; s <= kStations; ++s) remaining[s] = firstEntries(kEach);
  for (int round = 0; round < 4; ++round) {
    bookPendingJournals();
    std::vector<pid_t> pids;
    for (int s = 1; s <= kStations; ++s) {
      if (!remaining[s].empty()) pids.push_back(start(s, remaining[s]));
    }
    if (round < 3) {
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(400, 1500)(random)));
      testsupport::killAtRandom(pids, random);
    }
    for (pid_t pid : pids) testsupport::waitStatus(pid);
    dropCachedPages();
    const std::map<std::string, int> seen = allOnFile(dir_);
    for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name << ", round " << round;
    for (int s = 1; s <= kStations; ++s) {
      std::vector<int> left;
      for (int e : remaining[s]) {
        if (seen.count(nameOf(s, e)) == 0) left.push_back(e);
      }
      remaining[s] = left;
    }
  }
  bookPendingJournals();
  expectCleanThroughBoth();
  const std::map<std::string, int> seen = allOnFile(dir_);
  for (int s = 1; s <= kStations; ++s) {
    EXPECT_TRUE(remaining[s].empty()) << "station " << s << " did not finish: " << errorsOf(s);
    for (const std::string& name : acknowledgedNames(s)) {
      EXPECT_EQ(seen.count(name) ? seen.at(name) : 0, 1) << name << " acknowledged";
    }
  }
}

TEST_F(SharedOffice, ReportThroughOneMountWhileTheOtherSaves) {
  std::vector<pid_t> pids;
  for (int s = 1; s <= kStations / 2; ++s) pids.push_back(start(s, firstEntries(15)));
  // The report selects the clients with work in process: the first saves come first.
  for (int wait = 0; wait < 300 && acknowledged(1) + acknowledged(2) == 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int reports = 0;
  bool saving = true;
  while (saving || reports == 0) {
    const int status = testsupport::waitStatus(startReportOnB());
    ++reports;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << errorsOf(9);
    const std::string report = testsupport::slurp(officeB_ + "WIPNIGHT.TXT");
    EXPECT_NE(report.find("1001"), std::string::npos)
        << "report " << reports << ":\n"
        << report.substr(0, 3000) << "\nscreen:\n"
        << testsupport::slurp(scratch() + "report9.txt");
    saving = false;
    for (pid_t pid : pids) saving = saving || ::waitpid(pid, nullptr, WNOHANG) == 0;
    if (HasFailure()) break;
  }
  for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
  std::printf("%d reports while the stations saved\n", reports);
  EXPECT_EQ(errorsOf(9), "");
  for (int s = 1; s <= kStations / 2; ++s) EXPECT_EQ(acknowledged(s), 15u) << errorsOf(s);
  expectCleanThroughBoth();
}

TEST_F(SharedOffice, ReorganizationThroughOneMountWhileAStationOfTheOtherWaits) {
  constexpr int kLate = 5;  // a fee station of mount B
  pid_t station = 0;
  bool stillWaiting = false;
  int status = 0;
  testsupport::StationStarter starter([&] {
    station = start(kLate, {100});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    stillWaiting = ::waitpid(station, &status, WNOHANG) == 0;
  });
  records::setFileIo(&starter);
  console::HandoverValues v = valuesIn(dir_);
  v.setText(3, "1");
  const auto result = console::runInHarness(reorg::runReorgProgram, v, "N{ENTER}Y{ENTER}");
  records::setFileIo(nullptr);
  EXPECT_TRUE(result.keysRanOut) << result.row(21);
  ASSERT_GT(station, 0);
  if (stillWaiting) ::waitpid(station, &status, 0);
  EXPECT_TRUE(stillWaiting) << "the station saved while the files were rewritten";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << errorsOf(kLate);
  EXPECT_EQ(acknowledged(kLate), 1u);
  expectCleanThroughBoth();
  EXPECT_EQ(allOnFile(dir_)[nameOf(kLate, 100)], 1);
  EXPECT_EQ(allOnFile(officeB_)[nameOf(kLate, 100)], 1);
}

TEST_F(SharedOffice, TheShareCheckFromBothMountsFindsTheShareFit) {
  for (const testsupport::ShellOutcome& r : shareCheckFromBoth()) {
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nlocks: carried\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nviews: in step\n"), std::string::npos) << r.out;
  }
}

// The volume and its mounts as installed: the client keeps caches of its own.
class InstalledVolume : public SharedOffice {
 protected:
  bool tuned() const override { return false; }
};

TEST_F(InstalledVolume, EveryStationWorksOrRefusesTheShareBeforeWriting) {
  constexpr int kEach = 10;
  const char* shared[] = {"qkfee.dta",    "qkexp.dta",    "qkfdesc1.dta",   "qkedesc1.dta",
                          "qkclient.dta", "qkclient.key", "gl/zjtrans.dta", "gl/zjtrans.key"};
  std::map<std::string, std::string> before;
  for (const char* name : shared) before[name] = contents(name);
  std::vector<pid_t> pids;
  for (int s = 1; s <= kStations; ++s) pids.push_back(start(s, firstEntries(kEach)));
  int refused = 0;
  for (int s = 1; s <= kStations; ++s) {
    const int status = testsupport::waitStatus(pids[s - 1]);
    const std::string errors = errorsOf(s);
    if (errors.find(kRefusal) != std::string::npos) {
      ++refused;
      std::string mount = officeOf(s) == dir_ ? volume_->mountA() : volume_->mountB();
      mount.pop_back();
      EXPECT_NE(errors.find(" AT " + mount + ":"), std::string::npos) << errors;
      EXPECT_NE(errors.find("docs/guide.md, \"FILE SERVERS\""), std::string::npos) << errors;
      EXPECT_EQ(acknowledged(s), 0u) << "station " << s;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << errors;
      EXPECT_EQ(errors, "") << "station " << s;
    }
  }
  std::printf("%d of %d stations refused the share\n", refused, kStations);
  expectCleanThroughBoth();
  const std::map<std::string, int> seen = allOnFile(dir_);
  for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
  for (int s = 1; s <= kStations; ++s) {
    for (const std::string& name : acknowledgedNames(s)) EXPECT_EQ(seen.count(name), 1u) << name;
  }
  if (refused == kStations) {
    for (const char* name : shared) EXPECT_EQ(contents(name), before[name]) << name;
  }
  // The share check says so too, from both mounts.
  for (const testsupport::ShellOutcome& r : shareCheckFromBoth()) {
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("CLIENT CACHES ON"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("THE SHARE IS UNFIT FOR SEVERAL WORKSTATIONS"), std::string::npos);
    std::printf("%s", r.out.c_str());
  }
}

}  // namespace
}  // namespace glustertest
