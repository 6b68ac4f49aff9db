/*
 * Checks the verification list program by feeding it scripted keys and comparing screen rows,
 * saved or printed text and the entry count left on disk. Each test starts from two clients
 * without transactions, adds fees or costs through the record layer, closes the files and then
 * runs the program. A script that stops short leaves the program at a wait, so the rows on the
 * screen there can be read; a complete script ends in the menu. One test runs the built program as
 * a separate process instead.
 */
#include "apps/verify/verification_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "apps/verify/verification_report.h"
#include "core/console/program_harness.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/transaction_files.h"
#include "core/records/verification_file.h"
#include "tests/menu/office_fixture.h"

namespace menu_test {
namespace {

using console::ProgramEnd;

// The line addFee leads to: the name BAKER AND COMPANY cut to 16 characters, date 122026 as
// 12/20/26, and the stored 150 and 15000 shown in hundredths as 1.50 and 150.00.
const std::string kFeeLine =
    "ADD  00001          100 BAKER AND COMPAN 12/20/26 002 "
    "   5     1.50       150.00";
const std::string kCostLine =
    "ADD  00001          300 DAVIS AND COMPAN 12/21/26     "
    "  12                -25.00";

class VerificationListTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    // The order fixes the record numbers: client 100 is record 1 and client 300 is record 2, which
    // addFee and addCost pass on as literals.
    writeClients({{100, "BAKER"}, {300, "DAVIS"}});
  }

  // Adds a fee of 1.50 hours and 150.00 to client record 1, with its verification entry.
  void addFee() {
    // Starting from blanks leaves any field not set below as spaces. Hours, amount and rate are in
    // hundredths and agree: 1.50 hours at 100.00 make 150.00.
    std::vector<uint8_t> fee(records::kFeeTransactionSize, ' ');
    records::FeeTransactionView f(fee);
    f.setClientNumber(100);
    f.setTimekeeper("002");
    f.setTransDate("122026");
    f.setTcode("  5");
    f.setHours(150);
    f.setAmount(15000);
    f.setRate(10000);
    append(records::TransactionKind::kFee, 1, fee);
  }

  // Adds a payment of -25.00 to client record 2.
  void addCost() {
    std::vector<uint8_t> cost(records::kCostTransactionSize, ' ');
    records::CostTransactionView c(cost);
    c.setClientNumber(300);
    c.setTransDate("122126");
    c.setTcode(" 12");
    c.setAmount(-2500);
    append(records::TransactionKind::kCost, 2, cost);
  }

  // client is the record number in the client file, not the client number. Passing the list makes
  // appendTransaction add the verification entry as well, and closing all files at the end lets
  // the program open them afresh.
  void append(records::TransactionKind kind, uint64_t client, std::span<const uint8_t> bytes) {
    records::ClientFiles clients;
    clients.open(dir_);
    records::TransactionFiles files;
    files.open(dir_, kind);
    records::RecordFile list;
    list.open(records::verificationFileName(dir_, kind, "01"), 14);
    records::appendTransaction(clients, files, client, bytes, {}, &list);
    records::RecordFile::closeAll();
  }

  uint64_t entries(const std::string& name) {
    records::RecordFile list;
    list.open(path(name), 14);
    return records::verifyCount(list);
  }

  // The printer text goes into value 45; a leading bar makes it a command that receives the
  // printed text.
  console::HarnessResult run(const std::string& keys, const std::string& printer = "") {
    console::HandoverValues v = values();
    v.setText(45, printer);
    return console::runInHarness(verify::runVerificationList, v, keys);
  }
};

// The list on the screen in continuous pages: from row 2 of a cleared screen, the end-of-report
// wait under it.
TEST_F(VerificationListTest, ShowsEachEntryWithTheTransactionItNames) {
  addFee();
  addCost();
  // No key is given for the end-of-report wait, so the run stops there with both lists still on
  // the screen.
  const console::HarnessResult r = run("{ENTER}C{ENTER}");
  EXPECT_TRUE(r.keysRanOut);
  // The three blanks at the end make sure that nothing follows the word ENTRIES.
  EXPECT_EQ(r.row(2).substr(0, 49), "FEE VERIFICATION LIST - STATION 01 - 1 ENTRIES   ");
  EXPECT_EQ(r.row(3).substr(0, 42), std::string(verify::kColumnHeading).substr(0, 42));
  EXPECT_EQ(r.row(4).substr(0, kFeeLine.size()), kFeeLine);
  EXPECT_EQ(r.row(6).substr(0, 45), "COST/PAYMENT VERIFICATION LIST - STATION 01 -");
  // A cost has no timekeeper and no hours: the cost list has no heads for them.
  EXPECT_EQ(r.row(7).substr(0, 80),
            "ACT  REF         CLIENT NAME             DATE         CODE                AMOUNT");
  EXPECT_EQ(r.row(8).substr(0, kCostLine.size()), kCostLine);
  EXPECT_EQ(r.row(11).substr(0, 27), "DEPRESS ANY KEY TO CONTINUE");
}

TEST_F(VerificationListTest, AnEntryNamingARecordNotOnFileSaysSo) {
  addFee();
  records::RecordFile list;
  list.open(path("qkfver01.dta"), 14);
  // Reference 7 points to record 99, while the fee file holds a single fee. The list must be
  // closed before the run, and the good entry above must still print.
  records::verifyAppend(list, 'C', 7, 99);
  list.close();
  const console::HarnessResult r = run("{ENTER}C{ENTER}");
  EXPECT_EQ(r.row(4).substr(0, kFeeLine.size()), kFeeLine);
  EXPECT_EQ(r.row(5).substr(0, 33), "CHG  00007  RECORD 99 NOT ON FILE");
}

// Single pages on the screen wait before each page; the escape key at a wait stops the list,
// which is then neither shown further nor cleared unless the user asks.
TEST_F(VerificationListTest, SinglePagesWaitAndEscapeStops) {
  addFee();
  // The two first Enters accept the screen and single pages; the last one leaves the clear
  // question at its default, which keeps the entry.
  const console::HarnessResult r = run("{ENTER}{ENTER}{ESC}{ENTER}");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kMenu);
  EXPECT_EQ(entries("qkfver01.dta"), 1u);
}

TEST_F(VerificationListTest, SavesTheListToAFileAndClearsIt) {
  addFee();
  // File, form feeds, display, headings, the end-of-report wait, clear.
  const console::HarnessResult r = run("S{ENTER}{ENTER}N{ENTER}N{ENTER}Y{ENTER}xY{ENTER}");
  ASSERT_TRUE(r.ended) << r.row(22);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kMenu);
  // The whole text is compared, so a form feed, declined in the script, would fail the test.
  const std::string text = contents("REPORT01.TXT");
  EXPECT_EQ(text, "FEE VERIFICATION LIST - STATION 01 - 1 ENTRIES\r\n" +
                      std::string(verify::kColumnHeading) + "\r\n" + kFeeLine + "\r\n\r\n");
  // Clearing keeps the file and sets the count in its 14-byte first record to zero: seven columns
  // for the number, then seven blanks.
  EXPECT_EQ(entries("qkfver01.dta"), 0u);
  EXPECT_EQ(contents("qkfver01.dta").substr(0, 14), "      0       ");
}

TEST_F(VerificationListTest, ListStaysUnlessTheUserClearsIt) {
  addFee();
  const console::HarnessResult r = run("{ENTER}C{ENTER}x{ENTER}");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kMenu);
  EXPECT_EQ(entries("qkfver01.dta"), 1u);
}

TEST_F(VerificationListTest, AFileNameThatCannotBeWrittenIsAskedAgain) {
  addFee();
  // The folder nodir does not exist, so the file cannot be created and the program waits for
  // another name.
  const console::HarnessResult r = run("S{ENTER}" + dir_ + "nodir/x.txt{ENTER}", "");
  EXPECT_TRUE(r.keysRanOut);
  // Offset 32 in the row text is screen column 33, where the colour is checked.
  EXPECT_EQ(r.row(23).substr(32, 17), "INVALID FILE PATH");
  EXPECT_EQ(r.screen.colourAt(23, 33), 15);
}

TEST_F(VerificationListTest, PrintsThroughTheDeviceCommand) {
  addFee();
  const std::string out = path("printed.txt");
  // dd copies what it is sent into a file the test can read; status=none keeps its own messages
  // quiet.
  const console::HarnessResult r =
      run("P{ENTER}{ENTER}xN{ENTER}", "|dd of=" + out + " status=none");
  ASSERT_TRUE(r.ended) << r.row(22);
  const std::string printed = contents("printed.txt");
  EXPECT_NE(printed.find(kFeeLine + "\r\n"), std::string::npos);
  EXPECT_EQ(printed.back(), '\f');
}

TEST_F(VerificationListTest, APrinterThatFailsIsReportedAndRetried) {
  addFee();
  // The command false exits with an error. Escape at the error screen ends the run without a clear
  // question, since no key is left to answer one.
  const console::HarnessResult r = run("P{ENTER}{ENTER}{ESC}", "|false");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kMenu);
  EXPECT_EQ(entries("qkfver01.dta"), 1u);
  // The same script without the escape stops at the error screen, so its message can be read.
  const console::HarnessResult waiting = run("P{ENTER}{ENTER}", "|false");
  EXPECT_TRUE(waiting.keysRanOut);
  EXPECT_EQ(waiting.row(22).substr(0, 17), "PRINTER NOT READY");
}

// Headless, the list saved under the name /dev/stdout (found whatever its case) reaches a pipe
// on standard output; --no-chain adds the name of the next program after it.
TEST_F(VerificationListTest, RunsHeadlessToStandardOutput) {
  const std::string program = std::string(BUILD_BIN_DIR) + "/qxverwrt";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "qxverwrt is not built";
  // The files are closed again when this returns, which matters here because another process opens
  // them.
  addFee();
  createFile("keys.txt", "S{ENTER}/dev/stdout{ENTER}N{ENTER}N{ENTER}N{ENTER}x{ENTER}");
  const std::string command = program + " --data " + dir_ + " --headless --no-chain --keys " +
                              path("keys.txt") + " | cat > " + path("out.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(contents("out.txt"), "FEE VERIFICATION LIST - STATION 01 - 1 ENTRIES\r\n" +
                                     std::string(verify::kColumnHeading) + "\r\n" + kFeeLine +
                                     "\r\n\r\nQXSUB\n");
}

TEST_F(VerificationListTest, AnEmptyListSaysSoAndReturnsToTheMenu) {
  const console::HarnessResult r = run("{ENTER}");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kMenu);
  // Looking at a list that was never written must not create its file.
  EXPECT_FALSE(std::filesystem::exists(path("qkfver01.dta")));
  // A second run without keys stops at the message, which the first run had already left behind.
  const console::HarnessResult waiting = run("");
  EXPECT_EQ(waiting.row(4).substr(0, 30), "THE VERIFICATION LIST IS EMPTY");
}

}  // namespace
}  // namespace menu_test
