// The reorganization of a messy office, run as the menu starts it, with a purge up to 01/05/99:
// every file it writes against records worked out by hand, the statistics screen, the control
// record, the reject folder, and qkcheck.
#include <filesystem>

#include "apps/reorg/reorg_program.h"
#include "core/console/program_harness.h"
#include "tests/reorg/messy_office.h"
#include "tools/qkcheck/check_directory.h"

namespace reorgtest {
namespace {

// Fills a text to the 80 columns of a screen row. The text must not be longer than 80, because the
// unsigned subtraction would wrap around.
std::string padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

class ReorgOffice : public MessyOffice {
 protected:
  // The keys stop short of the final OK, so a complete run ends by running out of keys at that
  // prompt. This is why the tests take keysRanOut as success.
  console::HarnessResult reorganize(const std::string& keys) {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setText(5, "011099");
    return console::runInHarness(reorg::runReorgProgram, v, keys);
  }

  // Gives the first folder found, which is enough as each test reorganizes once. The closing slash
  // is needed by fileOf, which joins folder and name directly; an empty result means nothing was
  // rejected.
  std::string rejectFolder() const {
    const std::filesystem::path parent = path("qkreject");
    if (!std::filesystem::exists(parent)) return "";
    for (const auto& entry : std::filesystem::directory_iterator(parent)) {
      return entry.path().string() + "/";
    }
    return "";
  }

  static std::string fileOf(const std::string& folder, const std::string& name) {
    std::ifstream in(folder + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ReorgOffice, RewritesEveryFileSortedPurgedAndLinked) {
  const auto result = reorganize("Y{ENTER}010599{ENTER}Y{ENTER}");
  ASSERT_TRUE(result.keysRanOut) << result.row(21);

  // New clients by number: 10 (old 2), 15 (old 6), 30 (old 1), 40 (old 5); by name BRAVO 15,
  // CHARLIE 30, SAME 10, SAME 40.
  ClientLinks c1{.nextByNumber = 2,
                 .nextByName = 4,
                 .prevByName = 3,
                 .firstFee = 1,
                 .lastFee = 2,
                 .feeCount = "    2",
                 .firstLedger = 2,
                 .lastLedger = 3,
                 .firstBillTo = 2};
  // Links are record numbers in the new files, counted from 1, and a link left out means there is
  // none. Client 15 is record 2: by number it stands between records 1 and 3, but by name BRAVO
  // comes first, so it has no previous name and CHARLIE, record 3, follows.
  ClientLinks c2{.nextByNumber = 3,
                 .prevByNumber = 1,
                 .nextByName = 3,
                 .firstCost = 1,
                 .lastCost = 1,
                 .costCount = "    1",
                 .firstBillTo = 3};
  // Fees 5 to 7 give the count of 3. Receipts start at 2 because record 1 of their file is the
  // header.
  ClientLinks c3{.nextByNumber = 4,
                 .prevByNumber = 2,
                 .nextByName = 1,
                 .prevByName = 2,
                 .firstFee = 5,
                 .lastFee = 7,
                 .feeCount = "    3",
                 .firstReceipt = 2,
                 .lastReceipt = 3};
  ClientLinks c4{.prevByNumber = 3,
                 .prevByName = 1,
                 .firstCost = 2,
                 .lastCost = 2,
                 .costCount = "    1",
                 .firstLedger = 4,
                 .lastLedger = 5};
  // Of seven old clients, clients_[3] and clients_[6] are damaged and go to the reject folder,
  // while clients_[2] is dropped without a copy.
  expectRecords("qkclient.dta", contents("qkclient.dta"),
                {linkedClient(clients_[1], c1), linkedClient(clients_[5], c2),
                 linkedClient(clients_[0], c3), linkedClient(clients_[4], c4)},
                710);
  // Unmatched fees keep their place in client number order: those of the missing client 12 fall
  // between clients 10 and 30, and the one of client 99 comes last. They take up records, which is
  // why client 30's fees start at 5.
  expectRecords(
      "qkfee.dta", contents("qkfee.dta"),
      {linkedFee(fees_[2], 2, 0, 1), linkedFee(fees_[8], 0, 0, 1), unmatchedFee(fees_[6], 0),
       unmatchedFee(fees_[7], 0), linkedFee(fees_[0], 6, 1, 3), linkedFee(fees_[4], 7, 0, 3),
       linkedFee(fees_[9], 0, 0, 3), unmatchedFee(fees_[3], 3)},
      74);
  // LINE ONE leads to record 2, where the chain ends. ORPHAN LINE is record 3, the description of
  // the unmatched fee of client 99, so it is carried over too.
  expectRecords("qkfdesc1.dta", contents("qkfdesc1.dta"),
                {descLine("LINE ONE", 2), descLine("LINE TWO", 0), descLine("ORPHAN LINE", 0)}, 58);
  expectRecords("qkexp.dta", contents("qkexp.dta"),
                {linkedCost(costs_[0], 0, 2), linkedCost(costs_[2], 0, 4)}, 65);
  EXPECT_EQ(contents("qkedesc1.dta"), "");
  // An unmatched entry is written with all links zero and status D at offset 8, so it stays on
  // file as deleted.
  std::string unmatchedLedger = linkedLedger(ledger_[4], 0, 0, 0);
  unmatchedLedger[8] = 'D';
  // The header counts the 5 entries after it, so the first entry is record 2. Client 10 owns
  // records 2 and 3, client 40 records 4 and 5, in agreement with c1 and c4.
  expectRecords(
      "qkledger.dta", contents("qkledger.dta"),
      {header(5, 234), linkedLedger(ledger_[2], 3, 0, 0), linkedLedger(ledger_[5], 0, 2, 2),
       linkedLedger(ledger_[1], 5, 0, 0), linkedLedger(ledger_[6], 0, 4, 0), unmatchedLedger},
      234);
  expectRecords("qkpymalc.dta", contents("qkpymalc.dta"),
                {header(2, 19), allocLine("AL1", 3), allocLine("AL2", 0)}, 19);
  std::string unmatchedReceipt = linkedReceipt(receipts_[4], 0);
  unmatchedReceipt[8] = 'D';
  expectRecords("qkpymt.dta", contents("qkpymt.dta"),
                {header(3, 123), linkedReceipt(receipts_[1], 3), linkedReceipt(receipts_[3], 0),
                 unmatchedReceipt},
                123);
  // The surviving records move but keep their bytes; billTo_[2] is dropped.
  expectRecords("qkbillto.dta", contents("qkbillto.dta"),
                {header(3, 183), billTo_[4], billTo_[1], billTo_[3]}, 183);

  std::string keyHeader = blanks(256);
  put(keyHeader, 0,
      count(4, 8) + count(4, 8) + count(8, 8) + count(3, 8) + count(2, 8) + count(0, 8));
  // Pairs of client number and new record number, ascending by number: client 15 is found at
  // record 2. Blanks fill the rest of the record.
  std::string keyEntries = blanks(256);
  put(keyEntries, 0,
      mbf8(10) + mbf8(1) + mbf8(15) + mbf8(2) + mbf8(30) + mbf8(3) + mbf8(40) + mbf8(4));
  expectRecords("qkclient.key", contents("qkclient.key"), {keyHeader, keyEntries}, 256);
  // The two clients named SAME are ordered by number, 10 before 40. The record numbers 2, 3, 1, 4
  // are the same path as the nextByName links from BRAVO on.
  std::string nameEntries = blanks(256);
  put(nameEntries, 0,
      "BRAVO   " + mbf8(2) + "CHARLIE " + mbf8(3) + "SAME    " + mbf8(1) + "SAME    " + mbf8(4));
  expectRecords("qkname.key", contents("qkname.key"), {header(4, 256), nameEntries}, 256);

  // Only the count at the front of the old header changes, to the 3 lines that follow it.
  std::string tcodeHeader = tcodeLines_[0];
  put(tcodeHeader, 0, " 3      ");
  // The last value is the first description line: code 0 starts at line record 2, which leads to
  // 3, and code 2 starts at record 4. Zero means no description.
  expectRecords("qktcode.dta", contents("qktcode.dta"),
                {tcodeRecord('0', 1, 2), tcodeRecord('*', 2, 0), tcodeRecord('1', 3, 0),
                 tcodeRecord('2', 4, 4)},
                131);
  expectRecords("qktcdesc.dta", contents("qktcdesc.dta"),
                {tcodeHeader, tcodeLine("CODE 1 LINE 1", 3), tcodeLine("CODE 1 LINE 2", 0),
                 tcodeLine("CODE 4 ONLY", 0)},
                60);
  // The control file keeps its other two records unchanged; in the first, the typed 010599 is
  // stored with slashes.
  std::string main = control_[0];
  put(main, 16, count(1, 8));
  put(main, 58, "01/05/99");
  expectRecords("qklog.dta", contents("qklog.dta"), {main, control_[1], control_[2]}, 70);

  EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(path("qkreorg.wrk")));
}

TEST_F(ReorgOffice, ShowsTheCountsOfEveryFileAndWhereTheRejectsWent) {
  const auto result = reorganize("Y{ENTER}010599{ENTER}Y{ENTER}");
  ASSERT_TRUE(result.keysRanOut);
  // Zero counts are shown blank. For clients, 7 read less 1 dropped and 2 bad leaves 4 written.
  // For fees, 10 less 2 gives 8, which includes the 3 unmatched ones, since they are written as
  // well as copied to the rejects.
  const std::vector<std::string> rows = {
      statisticsRow("CLIENT", "7", "1", "2", "4"),   statisticsRow("FEE", "10", "2", "", "8"),
      statisticsRow("COST", "3", "1", "", "2"),      statisticsRow("LEDGER", "6", "1", "", "5"),
      statisticsRow("RECT ALLC", "4", "1", "", "3"), statisticsRow("BILLTO", "4", "1", "", "3"),
      statisticsRow("TCODE", "4", "", "", "4"),      statisticsRow("CLIENT KEY", "", "", "", "4"),
      statisticsRow("NAME KEY", "", "", "", "4")};
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(result.row(7 + static_cast<int>(k)), rows[k]);
  const std::string folder = rejectFolder();
  ASSERT_FALSE(folder.empty());
  // The path ends in a slash, so its own filename would be empty; parent_path takes the slash off
  // first.
  const std::string shown = std::filesystem::path(folder).parent_path().filename().string();
  // The 7 copies are the 2 damaged clients plus 5 unmatched records: 3 fees, 1 ledger entry and 1
  // receipt.
  EXPECT_EQ(result.row(17), padded(" 7 RECORD(S) COPIED TO qkreject/" + shown));
  EXPECT_EQ(result.row(19).substr(0, 24), " 2 BAD RECORD(S) IGNORED");
  EXPECT_EQ(result.row(20).substr(0, 30), " 5 UNMATCHED RECORD(S) IGNORED");
  EXPECT_EQ(result.row(21), padded("TASK COMPLETE - ENTER 'OK' TO CONTINUE..."));
}

TEST_F(ReorgOffice, KeepsEveryDamagedAndUnmatchedRecordByteForByte) {
  ASSERT_TRUE(reorganize("Y{ENTER}010599{ENTER}Y{ENTER}").keysRanOut);
  const std::string folder = rejectFolder();
  ASSERT_FALSE(folder.empty());
  expectRecords("rejected clients", fileOf(folder, "qkclient.dta"), {clients_[3], clients_[6]},
                710);
  // The fees stand in the order of the new file, client 12 before client 99, not in their old
  // record order.
  expectRecords("rejected fees", fileOf(folder, "qkfee.dta"), {fees_[6], fees_[7], fees_[3]}, 74);
  // Ledger and receipt rejects get a header with their own count, as the files they come from have
  // one; client and fee rejects have none.
  expectRecords("rejected ledger", fileOf(folder, "qkledger.dta"), {header(1, 234), ledger_[4]},
                234);
  expectRecords("rejected receipts", fileOf(folder, "qkpymt.dta"), {header(1, 123), receipts_[4]},
                123);
  const std::string list = fileOf(folder, "rejected.txt");
  // The list names old record numbers counted from 1, so fees_[3] is record 4. Each text is only
  // searched for, so the order of the entries is not checked.
  for (const char* line :
       {"qkclient.dta record 4: damaged: name beginning", "qkclient.dta record 7: damaged",
        "qkfee.dta record 7: unmatched: no client 12", "qkfee.dta record 8: unmatched",
        "qkfee.dta record 4: unmatched: no client 99 on file\n    line: ORPHAN LINE",
        "qkledger.dta record 5: unmatched", "qkpymt.dta record 5: unmatched"}) {
    EXPECT_NE(list.find(line), std::string::npos) << line << "\nin\n" << list;
  }
}

}  // namespace
}  // namespace reorgtest
