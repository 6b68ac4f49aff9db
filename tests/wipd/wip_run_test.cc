// QXWIPD's run around its reports: the selection screen's refusals and skips, the escape key
// during a report, damaged files, single pages on the printer and continuous display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/records/record_file.h"
#include "tests/support/office_bytes.h"
#include "tests/wipd/wip_report_fixture.h"

namespace wiptest {
namespace {

using WipRunTest = WipReportTest;

// The nightly key script of the guide.
std::string slurpKeys() {
  std::ifstream in(std::string(SOURCE_DIR) + "/docs/nightly-wip.keys", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The escape test expects these names in names() while the report runs. That test and the one on
// damaged files both expect them gone after the run, whether it ended with status 0 or 1.
const std::vector<std::string> kWorkFiles = {"qksort01.dta", "qkord01.key", "qktemp01.dta",
                                             "qkledg01.dta"};

// The keys up to the timekeeper kind question: a file without form feeds, no date bounds.
std::string keysToKind(char feesCosts, char orderOrKind) {
  // A bare {ENTER} leaves a question at the answer it offers. The last parameter serves two
  // questions, because what follows feesCosts depends on that answer: after 'c' comes expenses or
  // advances, answered here with 'b', and after 'b' comes the fee order, answered with '1'. The
  // string ends there, so a caller adds its own answer to the kind.
  return std::string("s{ENTER}{ENTER}n{ENTER}n{ENTER}y{ENTER}{ENTER}n{ENTER}n{ENTER}") + feesCosts +
         "{ENTER}" + orderOrKind + "{ENTER}";
}

TEST_F(WipRunTest, CostsOnlyRefusesTheWorkingTimekeeper) {
  // The keys end right after the refused W, so the screen handed back shows the question at which
  // the program was still waiting.
  const console::HarnessResult r = run(keysToKind('c', 'b') + "w{ENTER}");
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(trimmed(r.row(8)), "PRIMARY, SECONDARY OR ORIGINATING EMPLOYEE? (P/S/O): W");
  EXPECT_EQ(r.row(7).substr(40, 36), "EXPENSES, ADVANCES OR BOTH? (E/A/B):");
  EXPECT_EQ(r.screen.cursorRow(), 8);  // still at the kind
}

TEST_F(WipRunTest, WorkingTimekeeperSkipsTheOrderQuestion) {
  const console::HarnessResult r = run(keysToKind('b', '1') + "w{ENTER}{ENTER}{ENTER}");
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(7).substr(40, 22), "FEE ORDER (1-EMPLOYEE,");
  EXPECT_EQ(trimmed(r.row(8)).substr(0, 26), "BEGINNING WORKING EMPLOYEE");
  // An empty row 9 shows the skip: the run went on from row 8 to the client order on row 10
  // without asking anything there.
  EXPECT_EQ(trimmed(r.row(9)), "");
  EXPECT_EQ(trimmed(r.row(10)), "NUMERICAL OR ALPHABETICAL CLIENT ORDER? (N/A): N");
}

TEST_F(WipRunTest, EscapeStopsTheReportAndRemovesItsWorkFiles) {
  std::vector<std::string> seenDuringReport;
  console::VirtualConsole screen;
  Answers answers{.destinationKeys = "d{ENTER}s{ENTER}", .wideAsked = false};
  // Escape answers the wait of the report and n the question about another one. Keys and observer
  // must both be set before the console is moved into run.
  screen.feedKeys(selectionKeys(answers) + "{ESC}n{ENTER}");
  screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
    for (int row = 1; row <= 25; ++row) {
      if (s.rowText(row).find("DEPRESS ANY KEY TO CONTINUE") != std::string::npos) {
        // The work files are gone once the run is over, so they are listed from inside the key
        // wait. A later wait with the same prompt replaces the list.
        seenDuringReport = names();
      }
    }
  });
  const console::HarnessResult r = run(std::move(screen));
  EXPECT_FALSE(r.keysRanOut);
  EXPECT_EQ(r.end.exitStatus, 0);
  // The checks need each other: a name missing after the run proves a removal only because it was
  // seen during the report.
  for (const std::string& name : kWorkFiles) {
    EXPECT_NE(std::find(seenDuringReport.begin(), seenDuringReport.end(), name),
              seenDuringReport.end())
        << name << " while the report runs";
    EXPECT_EQ(std::find(r.rows.begin(), r.rows.end(), name), r.rows.end());
    for (const std::string& left : names()) EXPECT_NE(left, name);
  }
}

TEST_F(WipRunTest, DamagedChainsEndThroughTheTrap) {
  struct Case {
    const char* what;
    const char* file;
    size_t offset;
    double link;
  } cases[] = {
      {"a fee linking to itself", "qkfee.dta", 52, 1},
      // Acme's last fee (record 4) into Bright's chain (record 5).
      {"a fee linking into another client's chain", "qkfee.dta", 3 * 74 + 52, 5},
      {"a cost linking past its file", "qkexp.dta", 30, 99},
      {"a client linking to itself by number", "qkclient.dta", 584, 1},
      {"a description line linking past its file", "qkfdesc1.dta", 50, 40},
  };
  const std::string intact = contents("qkfee.dta") + "|" + contents("qkexp.dta");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeOffice();
    std::string bytes = contents(c.file);
    officebytes::put(bytes, c.offset, officebytes::mbf8(c.link));
    createFile(c.file, bytes);
    const console::HarnessResult r = run(keysFor({}));
    EXPECT_EQ(r.end.exitStatus, 1);
    EXPECT_EQ(r.end.errorNumber, 63);
    for (const std::string& left : names()) {
      for (const std::string& name : kWorkFiles) EXPECT_NE(left, name);
    }
  }
  writeOffice();
  EXPECT_EQ(contents("qkfee.dta") + "|" + contents("qkexp.dta"), intact);
}

// An amount whose exponent byte is 0xFF is a damaged record, not a figure of 1.7e38: the report
// stops on it (error 63) rather than print it or carry it into the balance.
TEST_F(WipRunTest, AnOverflowedAmountIsADamagedRecord) {
  struct Case {
    const char* what;
    const char* file;
    size_t exponent;
  } cases[] = {
      {"the amount of fee 1", "qkfee.dta", 31 + 7},
      {"the hours of fee 1", "qkfee.dta", 23 + 7},
      {"the amount of cost 1", "qkexp.dta", 20 + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeOffice();
    std::string bytes = contents(c.file);
    bytes[c.exponent] = '\xFF';
    createFile(c.file, bytes);
    const console::HarnessResult r = run(keysFor({}));
    EXPECT_EQ(r.end.exitStatus, 1);
    EXPECT_EQ(r.end.errorNumber, 63);
  }
}

TEST_F(WipRunTest, SinglePagesOnThePrinterWaitBeforeEveryPage) {
  printer_ = path("printer.out");
  int pauses = 0;
  console::VirtualConsole screen;
  Answers answers{.destinationKeys = "p{ENTER}s{ENTER}"};
  std::string keys = selectionKeys(answers);
  for (int k = 0; k < 4; ++k) keys += "{ENTER}";  // one key per page
  // This Enter is for the wait after the report, and n declines another one.
  screen.feedKeys(keys + "{ENTER}n{ENTER}");
  screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
    // rfind with position 0 matches at the start of the row only. The observer is called at key
    // waits, so the count includes the stop before the first page.
    if (s.rowText(20).rfind("INSERT A NEW PAGE IN THE PRINTER", 0) == 0) ++pauses;
  });
  const console::HarnessResult r = run(std::move(screen));
  EXPECT_FALSE(r.keysRanOut);
  const std::string printed = contents("printer.out");
  size_t pages = 0;
  // The date stands in the heading of a page, so its occurrences count the pages. DATE OPENED in a
  // client's heading does not match.
  for (size_t at = printed.find("DATE: 12/31/26"); at != std::string::npos;
       at = printed.find("DATE: 12/31/26", at + 1)) {
    ++pages;
  }
  EXPECT_EQ(pages, 4u);  // Acme's two pages, Bright's and Eagle's
  EXPECT_EQ(pauses, 4);
}

TEST_F(WipRunTest, ContinuousDisplayBreaksNoPageInsideAClient) {
  // Acme's report is longer than the 22 lines of a screen page; shown continuously it carries no
  // continued heading, where its file has one.
  std::vector<std::string> atEnd;  // the screen at the wait after the report
  console::VirtualConsole screen;
  Answers answers{.destinationKeys = "d{ENTER}c{ENTER}",
                  .wideAsked = false,
                  .firstClient = "1001",
                  .lastClient = "1001"};
  // The keys hold one Enter for the wait after the report and none for waits between screen pages.
  screen.feedKeys(selectionKeys(answers) + "{ENTER}n{ENTER}");
  screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
    // Waits without the prompt are passed over, and a matching one empties atEnd first, so the
    // last such screen is kept.
    if (s.dump().find("DEPRESS ANY KEY TO CONTINUE") == std::string::npos) return;
    atEnd.clear();
    for (int row = 1; row <= 25; ++row) atEnd.push_back(s.rowText(row));
  });
  const console::HarnessResult r = run(std::move(screen));
  EXPECT_FALSE(r.keysRanOut);
  // Without the recap the loop would prove nothing: an empty atEnd, or a screen from before the
  // end of the report, has no (CONT.) either.
  bool recap = false;
  for (const std::string& row : atEnd) {
    EXPECT_EQ(row.find("(CONT.)"), std::string::npos) << row;
    recap = recap || row.find("R E C A P") != std::string::npos;
  }
  EXPECT_TRUE(recap);
  // The same client in a file is still split into pages, even without form feeds, so its continued
  // heading must be there as a whole line.
  Lines file = report({.formFeeds = 'N', .firstClient = "1001", .lastClient = "1001"});
  const std::string continued =
      Line().at(1, "CLIENT:         1001M ACME TOOL COMPANY").at(69, "(CONT.)");
  EXPECT_NE(std::find(file.begin(), file.end(), continued), file.end());
}

TEST_F(WipRunTest, ThePauseOfSinglePagesOnTheScreenHasALineOfItsOwn) {
  // The first page's pause comes right after "...SEARCHING FILE..." was written on the screen.
  const console::HarnessResult r = run(selectionKeys({.destinationKeys = "d{ENTER}s{ENTER}",
                                                      .wideAsked = false,
                                                      .firstClient = "1001",
                                                      .lastClient = "1001"}));
  ASSERT_TRUE(r.keysRanOut);
  int searching = 0, pause = 0;
  for (int row = 1; row <= 25; ++row) {
    if (r.row(row).find("...SEARCHING FILE...") != std::string::npos) searching = row;
    if (r.row(row).find("DEPRESS ANY KEY TO CONTINUE") != std::string::npos) pause = row;
  }
  EXPECT_GT(searching, 0);
  EXPECT_EQ(pause, searching + 1);
  EXPECT_EQ(trimmed(r.row(pause)), "DEPRESS ANY KEY TO CONTINUE");
}

TEST_F(WipRunTest, ASelectionThatMatchesNobodySaysSo) {
  console::HarnessResult r = run(selectionKeys({.firstClient = "9000", .lastClient = "9001"}));
  ASSERT_TRUE(r.keysRanOut);  // at the end-of-report wait
  EXPECT_EQ(trimmed(r.row(21)), "NO CLIENT MATCHED THE SELECTIONS");
  r = run(keysFor({.firstClient = "9000", .lastClient = "9001"}));
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.end.exitStatus, 0);
  r = run(selectionKeys({.firstClient = "1001", .lastClient = "1001"}));
  EXPECT_EQ(trimmed(r.row(21)), "");
}

TEST_F(WipRunTest, AnotherReportStartsFromTheAnswersOfTheLast) {
  const Lines first = report({.firstClient = "1002", .lastClient = "1002"});
  // The second report of the run keeps the client range by Enter on both numbers.
  std::string keys = selectionKeys({.firstClient = "1002", .lastClient = "1002"});
  // Enter ends the wait after the first report and y asks for another. The empty answers then
  // leave the client range at 1002.
  keys += "{ENTER}y{ENTER}" + selectionKeys({}) + "{ENTER}n{ENTER}";
  const console::HarnessResult r = run(keys);
  EXPECT_FALSE(r.keysRanOut) << r.keysLeft;
  EXPECT_EQ(r.keysLeft, "");
  std::ifstream in(records::resolveFileName(path("report01.txt")), std::ios::binary);
  const std::string second(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(second.find("CLIENT:         1002M BRIGHT HOLDINGS"), std::string::npos);
  EXPECT_EQ(second.find("ACME"), std::string::npos);
  EXPECT_EQ(second.find("EAGLE"), std::string::npos);
  // The text after the last newline is an entry of first too, hence one newline fewer than
  // entries. Equal counts also show that report01.txt holds the second report alone, not both.
  EXPECT_EQ(static_cast<size_t>(std::count(second.begin(), second.end(), '\n')), first.size() - 1);
}

TEST_F(WipRunTest, NightlyKeyScriptWritesTheReportUnattended) {
  // A standalone start: today's date from the clock, no firm name.
  today_ = console::HandoverValues::standaloneDefaults(dir_).todayDate();
  // Date and firm name must be set before the harness report further down, whose page headings
  // have to match those of the standalone run.
  firm_.clear();
  const std::string command = std::string(BUILD_BIN_DIR) + "/QXWIPD --data " + dir_ + " --keys " +
                              SOURCE_DIR + "/docs/nightly-wip.keys" + " --headless --no-chain > " +
                              path("stdout.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(contents("stdout.txt"), "QXSUB\n");
  const std::string nightly = contents("WIPNIGHT.TXT");
  // Two empty texts would compare equal, so the nightly report must hold something before the
  // comparison means anything.
  ASSERT_FALSE(nightly.empty());
  // The same answers typed in the harness give the same bytes.
  report({});
  std::ifstream in(records::resolveFileName(path("report01.txt")), std::ios::binary);
  EXPECT_EQ(nightly, std::string(std::istreambuf_iterator<char>(in), {}));
}

// An escape sequence stored in a client's name: a report file keeps the bytes as stored, while
// a report written to a pipe (here /dev/stdout read by cat), which a terminal would obey, gets
// a blank for the escape byte.
TEST_F(WipRunTest, ControlBytesOfANameReachNoPipe) {
  writeOffice();
  std::string clients = contents("qkclient.dta");
  clients.replace(8 + 2, 4, "\x1b[2J");  // within client 1's name
  createFile("qkclient.dta", clients);
  std::string keys = slurpKeys();
  keys.replace(keys.find("WIPNIGHT.TXT"), 12, "/dev/stdout");
  createFile("piped.keys", keys);
  const std::string program =
      std::string(BUILD_BIN_DIR) + "/QXWIPD --data " + dir_ + " --headless --no-chain --keys ";
  ASSERT_EQ(std::system((program + path("piped.keys") + " | cat >" + path("piped.txt")).c_str()),
            0);
  ASSERT_EQ(std::system((program + SOURCE_DIR + "/docs/nightly-wip.keys >/dev/null").c_str()), 0);
  const std::string piped = contents("piped.txt");
  EXPECT_NE(piped.find(" [2J"), std::string::npos) << piped;
  EXPECT_EQ(piped.find('\x1b'), std::string::npos);
  EXPECT_NE(contents("WIPNIGHT.TXT").find("\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace wiptest
