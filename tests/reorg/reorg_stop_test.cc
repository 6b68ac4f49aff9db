// The reorganization stopped after every write, rename and removal it makes (the
// fault-injecting file interface makes every later call fail, as if the program had been
// killed there), then started again: afterwards every client, fee, cost and ledger record that
// was not meant to be dropped is on file exactly once, every rejected record is in exactly one
// reject folder, the station's verification list names the new records, and qkcheck is clean.
#include <filesystem>
#include <map>
#include <tuple>

#include "apps/reorg/reorganize.h"
#include "apps/reorg/work_area.h"
#include "core/records/error_sink.h"
#include "core/records/record_file.h"
#include "tests/reorg/messy_office.h"
#include "tests/support/faulty_file_io.h"
#include "tools/qkcheck/check_directory.h"

namespace reorgtest {
namespace {

using Multiset = std::map<std::string, int>;

// The first `width` bytes of each record of a file that is not deleted (fees and costs: status
// "D" with flag "Y"; ledger: status "D"), counted.
Multiset liveRecords(const std::string& bytes, size_t length, size_t first, size_t width,
                     size_t status, size_t deletedFlag) {
  Multiset found;
  for (size_t at = (first - 1) * length; at + length <= bytes.size(); at += length) {
    const std::string rec = bytes.substr(at, length);
    const bool deleted = rec[status] == 'D' && (deletedFlag == 0 || rec[deletedFlag] == 'Y');
    if (!deleted) ++found[rec.substr(0, width)];
  }
  return found;
}

Multiset prefixes(const std::vector<std::string>& records, size_t width) {
  Multiset m;
  for (const std::string& r : records) ++m[r.substr(0, width)];
  return m;
}

class ReorgStop : public MessyOffice {
 protected:
  void TearDown() override {
    records::setFileIo(nullptr);
    MessyOffice::TearDown();
  }

  reorg::ReorgRequest request(const std::string& stamp) const {
    reorg::ReorgRequest r;
    r.dataPath = dir_;
    r.purge = {true, reorg::purgeDateKey("01", "05", "99")};
    r.purgeDate = "01/05/99";
    r.stationSuffix = "01";
    r.stamp = stamp;
    return r;
  }

  // The office with station 1's fee list: fee 1 added, fee 9 changed, fee 7 (unmatched) added.
  void freshOffice() {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    writeOffice();
    createFile("qkfver01.dta",
               listHeader(3) + listEntry('A', 1, 1) + listEntry('C', 2, 9) + listEntry('A', 3, 7));
  }

  static std::string listHeader(uint64_t n) { return count(n, 7) + std::string(7, ' '); }
  static std::string listEntry(char action, uint64_t sequence, uint64_t record) {
    return std::string(1, action) + count(sequence, 5) + mbf8(record);
  }

  // Runs with a stop after the nth write; false when the run ended before it.
  bool runStoppedAfter(uint64_t n) {
    records::FaultyFileIo faulty;
    faulty.stopAfterWrite(n);
    records::setFileIo(&faulty);
    reorg::SilentProgress quiet;
    try {
      reorg::reorganize(request("20990101-000000"), quiet);
    } catch (const records::IoError& e) {
      EXPECT_EQ(e.errorNumber(), records::kErrDeviceIo) << e.what();
    }
    records::RecordFile::closeAll();
    records::setFileIo(nullptr);
    return faulty.stopped();
  }

  // The start after the stop: the completion of a journalled replacement, then a whole run.
  void startAgain() {
    reorg::WorkArea(dir_).recover();
    reorg::SilentProgress quiet;
    reorg::reorganize(request("20990101-000001"), quiet);
  }

  // Every record kept in the reject folders of the directory's file name, by its bytes.
  Multiset rejected(const std::string& name, size_t length, bool header) const {
    Multiset found;
    if (!std::filesystem::exists(path("qkreject"))) return found;
    for (const auto& folder : std::filesystem::directory_iterator(path("qkreject"))) {
      std::ifstream in(folder.path() / name, std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      for (size_t at = header ? length : 0; at + length <= bytes.size(); at += length) {
        ++found[bytes.substr(at, length)];
      }
    }
    return found;
  }

  void expectNothingLost() {
    EXPECT_EQ(liveRecords(contents("qkclient.dta"), 710, 1, 584, 411, 0),
              prefixes({clients_[1], clients_[5], clients_[0], clients_[4]}, 584));
    EXPECT_EQ(liveRecords(contents("qkfee.dta"), 74, 1, 52, 39, 72),
              prefixes({fees_[2], fees_[8], fees_[0], fees_[4], fees_[9]}, 52));
    EXPECT_EQ(liveRecords(contents("qkexp.dta"), 65, 1, 30, 28, 50),
              prefixes({costs_[0], costs_[2]}, 30));
    EXPECT_EQ(liveRecords(contents("qkledger.dta"), 234, 2, 210, 8, 0),
              prefixes({ledger_[2], ledger_[5], ledger_[1], ledger_[6]}, 210));
    EXPECT_EQ(rejected("qkclient.dta", 710, false), prefixes({clients_[3], clients_[6]}, 710));
    EXPECT_EQ(rejected("qkfee.dta", 74, false), prefixes({fees_[6], fees_[7], fees_[3]}, 74));
    EXPECT_EQ(rejected("qkledger.dta", 234, true), prefixes({ledger_[4]}, 234));
    // The list names fee 1 (the first of client 30) and fee 9 (the second of client 10) where
    // they are now, whether one run or two renumbered them; fee 7 (unmatched) is gone.
    const std::string list = contents("qkfver01.dta");
    ASSERT_EQ(list.size(), 3 * 14u);
    EXPECT_EQ(list.substr(0, 14), listHeader(2));
    const std::string fees = contents("qkfee.dta");
    for (const auto& [k, sequence, old] : {std::tuple{1, 1, 0}, std::tuple{2, 2, 8}}) {
      const std::string e = list.substr(14 * static_cast<size_t>(k), 14);
      EXPECT_EQ(e.substr(0, 6), listEntry(k == 1 ? 'A' : 'C', sequence, 0).substr(0, 6));
      uint64_t record = 1;
      while (record <= fees.size() / 74 && e.substr(6) != mbf8(record)) ++record;
      ASSERT_LE(record, fees.size() / 74) << "the entry names no record of the fee file";
      EXPECT_EQ(fees.substr((record - 1) * 74, 52), fees_[static_cast<size_t>(old)].substr(0, 52));
    }
    EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(path("qkreorg.wrk")));
  }
};

TEST_F(ReorgStop, AStopAfterAnyWriteLosesNothingOnceStartedAgain) {
  uint64_t n = 1, journalled = 0;
  for (; n < 1000; ++n) {
    SCOPED_TRACE("stopped after write " + std::to_string(n));
    freshOffice();
    if (!runStoppedAfter(n)) break;
    if (std::filesystem::exists(path("qkreorg.wrk/journal.txt"))) ++journalled;
    startAgain();
    expectNothingLost();
    if (HasFailure()) return;
  }
  EXPECT_GT(n, 20u) << "the sweep reached the end of the run too soon";
  // The stops between the journal and the last rename, one per replaced file at least.
  EXPECT_GE(journalled, 14u) << n << " writes";
}

TEST_F(ReorgStop, AStopBeforeTheJournalLeavesEveryOldFile) {
  const std::vector<std::string> before = {contents("qkclient.dta"), contents("qkfee.dta"),
                                           contents("qkledger.dta")};
  ASSERT_TRUE(runStoppedAfter(5));
  EXPECT_EQ(contents("qkclient.dta"), before[0]);
  EXPECT_EQ(contents("qkfee.dta"), before[1]);
  EXPECT_EQ(contents("qkledger.dta"), before[2]);
}

}  // namespace
}  // namespace reorgtest
