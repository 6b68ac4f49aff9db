// Printing through a real print queue: reports printed with P to printerDevice "|lp -d QUEUE"
// on a CUPS server of the test's own with a cups-pdf queue, read back from the PDF with
// pdftotext: every line of the report in order, a page for each form feed, the letters of code
// page 437 as they are. A queue that refuses jobs or is missing shows the printer's error
// screen, and the retry after the key prints the report once. Skipped, saying why, where no
// CUPS server can be had.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/budpur/budpur_program.h"
#include "apps/verify/verification_list.h"
#include "core/console/code_page.h"
#include "core/console/program_harness.h"
#include "core/console/virtual_console.h"
#include "core/records/record_file.h"
#include "tests/print/cups_server.h"
#include "tests/support/office_bytes.h"
#include "tests/support/wip_office.h"

namespace printtest {
namespace {

// The pages of a report file as the PDF should show them: code page 437 as UTF-8, squeezed.
Pages filePages(const std::string& bytes) {
  return pagesOf(bytes, [](const std::string& line) { return squeezed(console::utf8Of(line)); });
}

class CupsPrint : public wiptest::WipOffice {
 protected:
  void SetUp() override {
    WipOffice::SetUp();
    if (const std::string why = CupsServer::missing(); !why.empty()) {
      GTEST_SKIP() << "no CUPS server can be had here: " << why;
    }
    fs::permissions(dir_, fs::perms(0755));  // the filters run as user lp
    server_ = std::make_unique<CupsServer>(path("cups"));
    if (!server_->running()) {
      GTEST_SKIP() << "cupsd did not start here: " << testsupport::slurp(server_->log());
    }
    queue_ = "qxtest" + std::to_string(::getpid());
    wiptest::Client mueller{.number = 1001,
                            .name =
                                "M\x9A"
                                "LLER & S\x99HNE",
                            .search = "MULLER",
                            .line3 = "GR\x81NER WEG 5",
                            .budgetHours = 10000,
                            .budgetAmount = 2000000};
    for (int k = 0; k < 40; ++k) {  // two pages of fees
      mueller.fees.push_back({.date = "06" + std::to_string(10 + k % 18) + "26",
                              .hours = 100,
                              .amount = 20000.0 + k,
                              .rate = 20000,
                              .lines = {"BESPRECHUNG \x81"
                                        "BER DIE ERBSCHAFT"}});
    }
    wiptest::Client bright{
        .number = 1002, .name = "BRIGHT LIGHTING", .search = "BRIGHT", .primary = "002"};
    bright.fees = {
        {.timekeeper = "002", .date = "070126", .hours = 100, .amount = 15000, .rate = 15000}};
    clients_ = {mueller, bright};
    writeOffice();
  }

  void TearDown() override {
    server_.reset();
    WipOffice::TearDown();
  }

  // The report printed with P, and the same report written to REPORT01.TXT.
  static wiptest::Answers printed() {
    return {.destinationKeys = "p{ENTER}c{ENTER}", .wideAsked = true};
  }
  Pages expectedPages() {
    report({});
    return filePages(contents("REPORT01.TXT"));
  }

  std::unique_ptr<CupsServer> server_;
  std::string queue_;
};

TEST_F(CupsPrint, TheReportReadsBackFromThePdfLineForLineAndPageForPage) {
  ASSERT_TRUE(server_->addPdfQueue(queue_));
  const Pages expected = expectedPages();
  ASSERT_GE(expected.size(), 3u);  // Mueller's two pages and Bright's
  printer_ = "|lp -d " + queue_;
  last_ = run(wiptest::keysFor(printed()));
  ASSERT_FALSE(last_.keysRanOut) << last_.keysLeft;
  const std::vector<fs::path> pdfs = server_->waitForPdfs(queue_, 1);
  ASSERT_EQ(pdfs.size(), 1u) << testsupport::slurp(server_->log());
  const Pages pages = pdfPages(pdfs[0], path("cups"));
  EXPECT_EQ(pages, expected);
  ASSERT_GE(pages.size(), 1u);
  ASSERT_GE(pages[0].size(), 4u);
  EXPECT_EQ(pages[0][3].substr(0, 10), "CLIENT: 10");
  EXPECT_NE(pages[0][3].find("M\xC3\x9CLLER & S\xC3\x96HNE"), std::string::npos) << pages[0][3];
}

TEST_F(CupsPrint, TheBudgetReportAndTheVerificationListPrintTheirFilesPages) {
  ASSERT_TRUE(server_->addPdfQueue(queue_));
  // The station's fee verification list: fees 1 and 2 of Mueller added.
  createFile("qkfver01.dta", officebytes::rightNumber(2, 7) + std::string(7, ' ') + "A" +
                                 officebytes::rightNumber(1, 5) + officebytes::mbf8(1) + "A" +
                                 officebytes::rightNumber(2, 5) + officebytes::mbf8(2));
  struct Case {
    std::string name;
    void (*program)(console::Frame&);
    std::string toFile, toPrinter;
  };
  const std::vector<Case> cases = {
      {"budget report", budpur::runBudpur,
       "s{ENTER}{ENTER}y{ENTER}n{ENTER}y{ENTER}{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}"
       "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}{ENTER}N{ENTER}",
       "p{ENTER}c{ENTER}{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
       "{ENTER}{ENTER}Y{ENTER}{ENTER}N{ENTER}"},
      {"verification list", verify::runVerificationList,
       "S{ENTER}{ENTER}Y{ENTER}N{ENTER}Y{ENTER}xN{ENTER}", "P{ENTER}{ENTER}xN{ENTER}"},
  };
  size_t printedSoFar = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer_ = "|lp -d " + queue_;
    const console::HarnessResult file = console::runInHarness(c.program, values(), c.toFile);
    ASSERT_FALSE(file.keysRanOut) << file.keysLeft;
    const Pages expected =
        filePages(testsupport::slurp(records::resolveFileName(path("report01.txt"))));
    ASSERT_FALSE(expected.empty());
    const console::HarnessResult printed = console::runInHarness(c.program, values(), c.toPrinter);
    ASSERT_FALSE(printed.keysRanOut) << printed.keysLeft;
    const std::vector<fs::path> pdfs = server_->waitForPdfs(queue_, ++printedSoFar);
    ASSERT_EQ(pdfs.size(), printedSoFar) << testsupport::slurp(server_->log());
    EXPECT_EQ(pdfPages(pdfs.back(), path("cups")), expected);
  }
}

// The queue comes into being (or starts accepting jobs) while the error screen waits for its
// key; the retry then prints the report, once.
TEST_F(CupsPrint, ARefusingOrMissingQueueShowsThePrinterErrorAndTheRetryPrintsOnce) {
  const Pages expected = expectedPages();
  struct Case {
    std::string name;
    std::string breakQueue;  // empty: the queue is missing
    std::string mendQueue;
  };
  const std::vector<Case> cases = {
      {"missing", "", "add"},
      {"refusing", "/usr/sbin/cupsreject ", "/usr/sbin/cupsaccept "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string queue = queue_ + c.name;
    if (!c.breakQueue.empty()) {
      ASSERT_TRUE(server_->addPdfQueue(queue));
      ASSERT_EQ(server_->run(c.breakQueue + queue).status, 0);
    }
    for (const auto& e : fs::directory_iterator(path("cups/pdf"))) fs::remove(e.path());
    printer_ = "|lp -d " + queue;
    std::vector<std::string> errorRows;
    console::VirtualConsole screen;
    screen.feedKeys(wiptest::keysFor(printed()));
    screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
      if (s.rowText(22).starts_with("PRINTER NOT READY")) {
        errorRows.push_back(s.rowText(22));
        if (errorRows.size() == 1) {
          if (c.mendQueue == "add") {
            server_->addPdfQueue(queue);
          } else {
            server_->run(c.mendQueue + queue);
          }
        }
      }
    });
    last_ = run(std::move(screen));
    EXPECT_EQ(errorRows.size(), 1u);
    EXPECT_EQ(last_.end.exitStatus, 0);
    const std::vector<fs::path> pdfs = server_->waitForPdfs(queue, 1);
    ASSERT_EQ(pdfs.size(), 1u) << testsupport::slurp(server_->log());
    EXPECT_EQ(pdfPages(pdfs[0], path("cups")), expected);
  }
}

// A stopped queue (disabled, still accepting) takes the job without an error: lp does not fail.
// The report waits in the queue and is printed, once, when the queue is started again.
TEST_F(CupsPrint, AStoppedQueueHoldsTheReportUntilItIsStarted) {
  const Pages expected = expectedPages();
  ASSERT_TRUE(server_->addPdfQueue(queue_));
  ASSERT_EQ(server_->run("/usr/sbin/cupsdisable " + queue_).status, 0);
  printer_ = "|lp -d " + queue_;
  bool errorShown = false;
  console::VirtualConsole screen;
  screen.feedKeys(wiptest::keysFor(printed()));
  screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
    errorShown |= s.rowText(22).starts_with("PRINTER NOT READY");
  });
  last_ = run(std::move(screen));
  EXPECT_FALSE(errorShown);
  EXPECT_EQ(last_.end.exitStatus, 0);
  EXPECT_NE(server_->run("/usr/bin/lpstat -o " + queue_).out, "");  // the job waits
  EXPECT_TRUE(fs::is_empty(path("cups/pdf")));
  ASSERT_EQ(server_->run("/usr/sbin/cupsenable " + queue_).status, 0);
  const std::vector<fs::path> pdfs = server_->waitForPdfs(queue_, 1);
  ASSERT_EQ(pdfs.size(), 1u) << testsupport::slurp(server_->log());
  EXPECT_EQ(pdfPages(pdfs[0], path("cups")), expected);
}

}  // namespace
}  // namespace printtest
