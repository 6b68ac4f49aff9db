// The reorganization over damage it must rebuild from without losing or doubling anything:
// description and allocation chains that loop, fees and costs past their counts (the records a
// broken-off save leaves), header counts above their files, the stations' verification lists
// through the renumbering, and the conservation of every live record of a damaged office.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "apps/reorg/reorg_program.h"
#include "apps/reorg/reorganize.h"
#include "core/console/program_harness.h"
#include "core/records/record_file.h"
#include "tests/reorg/messy_office.h"
#include "tests/reorg/quiet_run.h"
#include "tools/qkcheck/check_directory.h"

namespace reorgtest {
namespace {

// The first (and only) reject folder of the office, with "/"; empty when there is none.
std::string rejectFolderOf(const std::string& dir) {
  const std::filesystem::path parent = dir + "qkreject";
  if (!std::filesystem::exists(parent)) return "";
  for (const auto& entry : std::filesystem::directory_iterator(parent)) {
    return entry.path().string() + "/";
  }
  return "";
}

std::string fileOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small office written byte by byte: every file of the run present, empty unless a test
// gives it records.
class DamagedOffice : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    records::RecordFile::closeAll();
    TempDirTest::TearDown();
  }

  void writeFiles(const std::map<std::string, std::string>& files) {
    for (const char* name :
         {"qkclient.dta", "qkclient.key", "qkname.key", "qkfee.dta", "qkfdesc1.dta", "qkexp.dta",
          "qkedesc1.dta", "qkledger.dta", "qkpymt.dta", "qkbillto.dta", "qkpymalc.dta",
          "qktcode.dta", "qktcdesc.dta", "qklog.dta"}) {
      const auto given = files.find(name);
      createFile(name, given == files.end() ? "" : given->second);
    }
  }

  static std::string keyHeader(uint64_t clients, uint64_t fees, uint64_t feeLines, uint64_t costs,
                               uint64_t costLines) {
    std::string rec = blanks(256);
    put(rec, 0,
        count(clients, 8) + count(clients, 8) + count(fees, 8) + count(feeLines, 8) +
            count(costs, 8) + count(costLines, 8));
    return rec;
  }

  reorg::ReorgTotals run() { return reorganizeQuietly(dir_); }

  std::string rejectList() const { return fileOf(rejectFolderOf(dir_) + "rejected.txt"); }

  void expectListed(const std::vector<std::string>& lines) const {
    const std::string list = rejectList();
    for (const std::string& line : lines) {
      EXPECT_NE(list.find(line), std::string::npos) << line << "\nin\n" << list;
    }
  }
};

TEST_F(DamagedOffice, ALoopingChainIsCopiedOnceAndTheCutListedWithoutAnyReject) {
  ClientLinks links{.firstFee = 1, .lastFee = 1, .feeCount = "    1"};
  links.firstLedger = links.lastLedger = 2;
  const std::string client = linkedClient(clientRecord(mbf8(10), "ALPHA", "ALPHA", "001"), links);
  const std::string fee = linkedFee(feeRecord(10, "010299", 'P', ' ', 1), 0, 1, 1);
  const std::string ledger = linkedLedger(ledgerRecord(10, ' ', 2), 0, 0, 2);
  writeFiles({{"qkclient.dta", client},
              {"qkclient.key", keyHeader(1, 1, 2, 0, 0)},
              {"qkfee.dta", fee},
              // Line 2 leads back to line 1; allocation line 3 to itself.
              {"qkfdesc1.dta", descLine("LINE ONE", 2) + descLine("LINE TWO", 1)},
              {"qkledger.dta", header(1, 234) + ledger},
              {"qkpymalc.dta", header(2, 19) + allocLine("AL1", 3) + allocLine("AL2", 3)}});

  const reorg::ReorgTotals totals = run();
  EXPECT_EQ(totals.rejected, 0u);
  EXPECT_EQ(totals.notes, 2u);
  expectRecords("fee lines", contents("qkfdesc1.dta"),
                {descLine("LINE ONE", 2), descLine("LINE TWO", 0)}, 58);
  expectRecords("allocation lines", contents("qkpymalc.dta"),
                {header(2, 19), allocLine("AL1", 3), allocLine("AL2", 0)}, 19);
  EXPECT_EQ(contents("qkclient.key").substr(24, 8), count(2, 8));
  expectListed(
      {"qkfee.dta record 1 (kept): description chain cut after 2 lines at link 1, a "
       "line met before",
       "qkledger.dta record 2 (kept): payment allocation chain cut after 2 lines at link "
       "3, a line met before"});
  EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
}

// Client 10 counts two fees and one cost. Fee 3 was linked by a save that stopped before the
// client record (fee 2 points to it), cost 2 by one that stopped before the count (the client's
// last link names it); fee 4 and cost 3 were written by saves that stopped before any link.
TEST_F(DamagedOffice, AFeeOrCostPastItsCountIsKeptOnlyWhenAChainReachesIt) {
  ClientLinks links{.firstFee = 1, .lastFee = 2, .firstCost = 1, .lastCost = 2};
  links.feeCount = "    2";
  links.costCount = "    2";
  const std::string client = linkedClient(clientRecord(mbf8(10), "ALPHA", "ALPHA", "001"), links);
  const std::vector<std::string> fees = {linkedFee(feeRecord(10, "010199", 'P', ' ', 0), 2, 0, 1),
                                         linkedFee(feeRecord(10, "010299", 'P', ' ', 0), 3, 0, 1),
                                         linkedFee(feeRecord(10, "010399", 'P', ' ', 0), 0, 0, 1),
                                         linkedFee(feeRecord(10, "010499", 'P', ' ', 1), 0, 1, 1)};
  const std::vector<std::string> costs = {linkedCost(costRecord(10, "010199", 'P', ' '), 2, 1),
                                          linkedCost(costRecord(10, "010299", 'P', ' '), 0, 1),
                                          linkedCost(costRecord(10, "010399", 'P', ' '), 0, 1)};
  writeFiles({{"qkclient.dta", client},
              {"qkclient.key", keyHeader(1, 2, 0, 1, 0)},
              {"qkfee.dta", join(fees)},
              {"qkfdesc1.dta", descLine("NEVER SAVED", 0)},
              {"qkexp.dta", join(costs)}});

  const reorg::ReorgTotals totals = run();
  EXPECT_EQ(totals.rows[2].added, 3u);
  EXPECT_EQ(totals.rows[2].error, 1u);
  EXPECT_EQ(totals.rows[3].added, 2u);
  EXPECT_EQ(totals.rows[3].error, 1u);
  expectRecords("fees", contents("qkfee.dta"),
                {linkedFee(fees[0], 2, 0, 1), linkedFee(fees[1], 3, 0, 1), fees[2]}, 74);
  expectRecords("costs", contents("qkexp.dta"), {costs[0], costs[1]}, 65);
  EXPECT_EQ(contents("qkfdesc1.dta"), "");
  const std::string folder = rejectFolderOf(dir_);
  expectRecords("rejected fees", fileOf(folder + "qkfee.dta"), {fees[3]}, 74);
  expectRecords("rejected costs", fileOf(folder + "qkexp.dta"), {costs[2]}, 65);
  expectListed(
      {"qkfee.dta record 4: past the count of 2 and in no chain: a save that did not "
       "finish\n    line: NEVER SAVED",
       "qkexp.dta record 3: past the count of 1 and in no chain"});
  EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
}

// The verification entry of a fee: action, sequence, record.
std::string entry(char action, uint64_t sequence, uint64_t record) {
  return std::string(1, action) + count(sequence, 5) + mbf8(record);
}

std::string listHeader(uint64_t n) {
  return count(n, 7) + std::string(7, ' ');
}

// Client 10 (record 1) and client 5 (record 2) trade places; client 10's first fee was deleted.
TEST_F(DamagedOffice, TheStationsVerificationListsAreRenumberedWithTheirRecords) {
  ClientLinks ten{.firstFee = 1, .lastFee = 4, .firstCost = 1, .lastCost = 1};
  ten.feeCount = "    3";
  ten.costCount = "    1";
  ClientLinks five{.firstFee = 3, .lastFee = 3, .firstCost = 2, .lastCost = 2};
  five.feeCount = "    1";
  five.costCount = "    1";
  const std::vector<std::string> clients = {
      linkedClient(clientRecord(mbf8(10), "TEN", "TEN", "001"), ten),
      linkedClient(clientRecord(mbf8(5), "FIVE", "FIVE", "001"), five)};
  const std::vector<std::string> fees = {linkedFee(feeRecord(10, "010199", 'D', 'Y', 0), 2, 0, 1),
                                         linkedFee(feeRecord(10, "010299", 'P', ' ', 0), 4, 0, 1),
                                         linkedFee(feeRecord(5, "010399", 'P', ' ', 0), 0, 0, 2),
                                         linkedFee(feeRecord(10, "010499", 'P', ' ', 0), 0, 0, 1)};
  const std::vector<std::string> costs = {linkedCost(costRecord(10, "010199", 'P', ' '), 0, 1),
                                          linkedCost(costRecord(5, "010299", 'P', ' '), 0, 2)};
  writeFiles({{"qkclient.dta", join(clients)},
              {"qkclient.key", keyHeader(2, 4, 0, 2, 0)},
              {"qkfee.dta", join(fees)},
              {"qkexp.dta", join(costs)}});
  createFile("qkfver01.dta", listHeader(5) + entry('A', 1, 1) + entry('A', 2, 2) +
                                 entry('A', 1, 3) + entry('D', 1, 1) + entry('C', 3, 4));
  createFile("QKEVER02.DTA", listHeader(2) + entry('A', 1, 1) + entry('A', 1, 2));
  // A link planted under a list's name is neither followed nor replaced.
  createFile("outside.dta", listHeader(1) + entry('A', 1, 1));
  ASSERT_EQ(::symlink(path("outside.dta").c_str(), path("qkfver03.dta").c_str()), 0);

  run();
  expectRecords("fee list", contents("qkfver01.dta"),
                {listHeader(3), entry('A', 1, 2), entry('A', 1, 1), entry('C', 2, 3)}, 14);
  expectRecords("cost list", contents("QKEVER02.DTA"),
                {listHeader(2), entry('A', 1, 2), entry('A', 1, 1)}, 14);
  const std::vector<std::string> listed = names();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "qkever02.dta"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path("qkfver03.dta")));
  EXPECT_EQ(contents("outside.dta"), listHeader(1) + entry('A', 1, 1));
  expectListed(
      {"qkfver01.dta entry 1 (A, reference 1, record 1): the run dropped its transaction or "
       "left it without its client; the entry is left out",
       "qkfver01.dta entry 4 (D, reference 1, record 1)"});
  std::filesystem::remove(path("qkfver03.dta"));
  EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
}

class DamagedOfficeProgram : public DamagedOffice {
 protected:
  console::HarnessResult reorganizeProgram() {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setText(5, "011099");
    return console::runInHarness(reorg::runReorgProgram, v, "N{ENTER}Y{ENTER}");
  }
};

// The ledger counts 9 records and holds 2, the receipt allocations count 5 and hold 1.
TEST_F(DamagedOfficeProgram, ALedgerOrReceiptCountAboveItsFileTakesTheRecordsOnFile) {
  ClientLinks links{.firstReceipt = 2, .lastReceipt = 2, .firstLedger = 2, .lastLedger = 3};
  const std::string client = linkedClient(clientRecord(mbf8(10), "ALPHA", "ALPHA", "001"), links);
  const std::string first = linkedLedger(ledgerRecord(10, ' ', 0), 3, 0, 0);
  const std::string second = linkedLedger(ledgerRecord(10, ' ', 0), 0, 2, 0);
  const std::string receipt = linkedReceipt(receiptRecord(10, ' '), 0);
  writeFiles({{"qkclient.dta", client},
              {"qkclient.key", keyHeader(1, 0, 0, 0, 0)},
              {"qkledger.dta", header(9, 234) + first + second},
              {"qkpymt.dta", header(5, 123) + receipt},
              {"qklog.dta", blanks(70 * 3)}});

  const console::HarnessResult result = reorganizeProgram();
  ASSERT_TRUE(result.keysRanOut) << result.row(22);
  EXPECT_EQ(result.row(21).substr(0, 41), "TASK COMPLETE - ENTER 'OK' TO CONTINUE...");
  expectRecords("ledger", contents("qkledger.dta"), {header(2, 234), first, second}, 234);
  expectRecords("receipts", contents("qkpymt.dta"), {header(1, 123), receipt}, 123);
  expectListed({"qkledger.dta: count 9 above the 2 records on file; the records on file taken",
                "qkpymt.dta: count 5 above the 1 records on file"});
  const std::string shown =
      std::filesystem::path(rejectFolderOf(dir_)).parent_path().filename().string();
  EXPECT_EQ(result.row(17).substr(0, 60),
            (" 2 FINDING(S) LISTED IN qkreject/" + shown + "/rejected.txt").substr(0, 60));
  EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
}

// What a run may change in a kept record: the links (and the client record numbers of fees and
// costs), as offset ranges per file.
struct FileShape {
  const char* name;
  size_t length;
  bool header;
  std::vector<std::pair<size_t, size_t>> links;  // [from, to) ranges set by the run
  bool (*deleted)(const std::string&);
};

const std::vector<FileShape>& fileShapes() {
  static const std::vector<FileShape> shapes = {
      {"qkclient.dta",
       710,
       false,
       {{584, 690}, {702, 710}},
       [](const std::string& r) { return r.substr(411, 3) == "000" || r.substr(411, 3) == "   "; }},
      {"qkfee.dta",
       74,
       false,
       {{52, 72}},
       [](const std::string& r) { return r[39] == 'D' && r[72] == 'Y'; }},
      {"qkexp.dta",
       65,
       false,
       {{30, 50}},
       [](const std::string& r) { return r[28] == 'D' && r[50] == 'Y'; }},
      {"qkledger.dta", 234, true, {{210, 234}}, [](const std::string& r) { return r[8] == 'D'; }},
      {"qkpymt.dta", 123, true, {{91, 99}}, [](const std::string& r) { return r[8] == 'D'; }},
      {"qkbillto.dta",
       183,
       true,
       {},
       [](const std::string& r) { return r.substr(8, 6) == "DELETE"; }},
  };
  return shapes;
}

// The live records of a file's bytes (not marked deleted), their links blanked, counted.
std::map<std::string, int> liveRecords(const FileShape& shape, const std::string& bytes) {
  std::map<std::string, int> live;
  for (size_t at = shape.header ? shape.length : 0; at + shape.length <= bytes.size();
       at += shape.length) {
    std::string rec = bytes.substr(at, shape.length);
    if (shape.deleted(rec)) continue;
    for (const auto& [from, to] : shape.links) rec.replace(from, to - from, to - from, '.');
    ++live[rec];
  }
  return live;
}

int total(const std::map<std::string, int>& m) {
  int n = 0;
  for (const auto& [rec, k] : m) n += k;
  return n;
}

class ConservedOffice : public MessyOffice {};

// The messy office with more damage: a looping description chain, a fee past the count that a
// chain reaches and one that nothing reaches, and a ledger count above its file.
TEST_F(ConservedOffice, EveryLiveRecordBeforeIsLiveAfterOrInTheRejectFolder) {
  put(feeLines_[0], 50, mbf8(3));  // LINE TWO leads back to LINE ONE
  put(fees_[9], 52, mbf8(12));     // fee 10 links the broken-off save's fee 12
  fees_.push_back(feeRecord(30, "010999", 'P', ' ', 0));
  fees_.push_back(feeRecord(30, "011099", 'P', ' ', 0));
  ledger_[0] = header(60, 234);
  writeOffice();
  std::map<std::string, std::string> before;
  for (const FileShape& shape : fileShapes()) before[shape.name] = contents(shape.name);

  reorganizeQuietly(dir_);

  const std::string folder = rejectFolderOf(dir_);
  ASSERT_FALSE(folder.empty());
  for (const FileShape& shape : fileShapes()) {
    SCOPED_TRACE(shape.name);
    const auto live = liveRecords(shape, before[shape.name]);
    auto after = liveRecords(shape, contents(shape.name));
    const auto rejected = liveRecords(shape, fileOf(folder + shape.name));
    EXPECT_EQ(total(live), total(after) + total(rejected));
    for (const auto& [rec, k] : rejected) after[rec] += k;
    EXPECT_EQ(after, live);
  }
  EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
}

}  // namespace
}  // namespace reorgtest
