/*
 * Runs small program bodies in a harness with a virtual screen and scripted keys, and checks what
 * an input/output failure does to screen, keys and run. A body reports the failure through the
 * global error sink. For a device error the call returns after a key, so the body goes on, while
 * Escape ends the run; for a general error any accepted key ends it with status 1. Exceptions that
 * leave the body take the general path too. The sink is shared state, so the last tests check that
 * it is restored and that a held lock is released.
 */
#include "core/console/error_trap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <new>

#include "core/console/program_harness.h"
#include "core/records/error_sink.h"
#include "core/records/lock_service.h"

namespace console {
namespace {

namespace fs = std::filesystem;

HandoverValues values() {
  return HandoverValues::standaloneDefaults("/nonexistent/");
}

const std::string kBlankRow(80, ' ');

// A body that meets one failure through the error sink, then notes what it saw.
struct FailingStep {
  FailingStep(int number, std::string where, std::string failed = "print")
      : errorNumber(number), destination(std::move(where)), what(std::move(failed)) {}
  int errorNumber;
  std::string destination;
  std::string what;
  int attempts = 0;
  std::string rowAfterRetry;

  // attempts tells whether the sink came back: 1 means the failure ended the body, 2 that it
  // returned for a retry. The tests pass the step through std::ref, so these notes land in their
  // own object and not in a copy.
  void operator()(Frame& frame) {
    frame.reportDestination = destination;
    frame.positionCursor(100);
    frame.write("WORKING");
    ++attempts;
    records::errorSink().ioFailure(errorNumber, 5, what);
    ++attempts;
    // Reads the prompt's row at once after the retry, to show that it has been wiped. The cast
    // needs the harness to run on a VirtualConsole.
    rowAfterRetry = static_cast<VirtualConsole&>(frame.console()).rowText(22);
    frame.returnToMenu();
  }
};

TEST(ErrorTrap, ErrorLineSpacing) {
  // Two blanks follow the error number and one ends the line; both belong to the expected text.
  EXPECT_EQ(errorLineText(53, 12), "ERROR # 53  encountered in LINE # 12 ");
  EXPECT_EQ(errorLineText(7, 0), "ERROR # 7  encountered in LINE # 0 ");
}

TEST(ErrorTrap, DeviceErrorOnThePrinterLineIsRetriedAfterAKey) {
  FailingStep step(24, "P");
  HarnessResult result = runInHarness(std::ref(step), values(), "");
  // With no keys to read the run stops at the prompt, so the checks below see the screen as it
  // stands during the wait: the prompt in colour 15, the current colour back at 7.
  ASSERT_TRUE(result.keysRanOut);
  EXPECT_EQ(result.row(22).substr(0, 49), "PRINTER NOT READY... DEPRESS ANY KEY TO CONTINUE ");
  EXPECT_EQ(result.screen.colourAt(22, 1), 15);
  EXPECT_EQ(result.screen.colour(), 7);

  FailingStep again(27, "P");
  // The key of code 31 does not end the wait but x does, and an empty keysLeft shows that both
  // were read.
  result = runInHarness(std::ref(again), values(), "{KEY 31}x");
  EXPECT_EQ(again.attempts, 2);
  EXPECT_EQ(again.rowAfterRetry, kBlankRow);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.end.exitStatus, 0);
  EXPECT_EQ(result.keysLeft, "");
}

TEST(ErrorTrap, MediaErrorOffThePrinterEndsTheLineFirst) {
  FailingStep step(72, "");
  HarnessResult result = runInHarness(std::ref(step), values(), "");
  EXPECT_EQ(result.row(1).substr(0, 8), "WORKING ");
  // The message starts on row 2 because WORKING was left unfinished on row 1; without the line end
  // it would follow that word.
  EXPECT_EQ(result.row(2).substr(0, 70),
            "PRINTER NOT READY OR DISK MEDIA ERROR... DEPRESS ANY KEY TO CONTINUE  ");
}

TEST(ErrorTrap, EscapeAtADeviceErrorReturnsToTheMenuWithStatus1) {
  FailingStep step(25, "P");
  HarnessResult result = runInHarness(std::ref(step), values(), "{ESC}x");
  // Escape keeps ioFailure from returning, so the second count is not reached, and the x behind it
  // stays unread.
  EXPECT_EQ(step.attempts, 1);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.end.kind, ProgramEnd::Kind::kMenu);
  EXPECT_EQ(result.end.exitStatus, 1);
  EXPECT_EQ(result.end.errorNumber, 25);
  EXPECT_EQ(result.row(15).substr(29, 20), "...RELOADING MENU...");
  EXPECT_EQ(result.keysLeft, "x");
}

// The Part's rows, the guide's section on row 6 and the cause on the free rows from row 10.
TEST(ErrorTrap, GeneralErrorScreen) {
  FailingStep step(53, "", "open /srv/office/qkfee.dta: No such file or directory");
  VirtualConsole console;
  std::vector<std::string> shown;
  std::vector<int> colours;  // of rows 2, 5 and 10
  console.setKeyWaitObserver([&](const VirtualConsole& screen) {
    // Rows are added at each wait, so the comparison with 25 expected rows also shows that there
    // was just one wait.
    for (int row = 1; row <= kRows; ++row) shown.push_back(screen.rowText(row));
    for (int row : {2, 5, 10}) colours.push_back(screen.colourAt(row, 1));
  });
  HarnessResult result = runInHarness(std::ref(step), values(), console);
  std::vector<std::string> expected(25, kBlankRow);
  auto put = [&](int row, const std::string& text) {
    // Replaces as many characters as the text has, which keeps the row 80 wide; row numbers count
    // from 1.
    expected[row - 1].replace(0, text.size(), text);
  };
  put(2, "ERROR # 53  encountered in LINE # 5 ");
  put(5, "Refer to the HELP Section in your ZEF manual");
  put(6, "SEE \"ERROR NUMBERS\" IN SECTION 9 OF THE GUIDE, guide.md");
  put(10, "CAUSE: FILE NOT FOUND (OPEN: NO SUCH FILE OR DIRECTORY)");
  put(11, "FILE:  /srv/office/qkfee.dta");
  put(22, "DEPRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(colours, (std::vector<int>{15, 15, 7}));
  EXPECT_TRUE(result.keysRanOut);
}

TEST(ErrorTrap, GeneralErrorEndsTheRunWithStatus1) {
  FailingStep step(61, "");
  VirtualConsole console;
  console.feedKeys("{KEY 31}{ESC}");
  std::vector<std::string> promptRows;
  console.setKeyWaitObserver(
      [&](const VirtualConsole& screen) { promptRows.push_back(screen.rowText(22)); });
  HarnessResult result = runInHarness(std::ref(step), values(), console);
  ASSERT_EQ(promptRows.size(), 2u);  // the key of code 31 did not end the wait
  EXPECT_EQ(promptRows[1].substr(0, 27), "DEPRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(step.attempts, 1);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.end.kind, ProgramEnd::Kind::kMenu);
  EXPECT_EQ(result.end.program, "QXSUB");
  EXPECT_EQ(result.end.exitStatus, 1);
  EXPECT_EQ(result.end.errorNumber, 61);
  EXPECT_EQ(result.row(15).substr(29, 20), "...RELOADING MENU...");
  EXPECT_EQ(result.keysLeft, "");
}

TEST(ErrorTrap, EscapedExceptionsEndThroughTheTrap) {
  struct Case {
    std::function<void(Frame&)> body;
    const char* line;
  } cases[] = {
      {[](Frame&) { throw records::IoError(76, 31, "open"); },
       "ERROR # 76  encountered in LINE # 31 "},
      {[](Frame&) { throw std::bad_alloc(); }, "ERROR # 7  encountered in LINE # 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    VirtualConsole console;
    std::string row2;
    console.setKeyWaitObserver([&](const VirtualConsole& screen) { row2 = screen.rowText(2); });
    // Without keys this run stops at the error screen, where the observer notes row 2. The second
    // run gets a key and shows how the program ends.
    runInHarness(c.body, values(), console);
    EXPECT_EQ(row2.substr(0, std::string(c.line).size()), c.line);
    HarnessResult ended = runInHarness(c.body, values(), "k");
    EXPECT_TRUE(ended.ended);
    EXPECT_EQ(ended.end.exitStatus, 1);
  }
}

TEST(ErrorTrap, SinkIsRestoredAfterTheRun) {
  runInHarness([](Frame& frame) { frame.returnToMenu(); }, values(), "");
  // Outside a run the sink throws IoError, so a trap left installed would fail here.
  EXPECT_THROW(records::errorSink().ioFailure(53, 1, "x"), records::IoError);
}

TEST(ErrorTrap, LockHeldAtTheErrorIsReleased) {
  fs::path dir = fs::temp_directory_path() / ("qx_trap_lock_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  HandoverValues v = HandoverValues::standaloneDefaults(dir.string() + "/");
  bool held = false;
  HarnessResult result = runInHarness(
      [&](Frame&) {
        records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
        // Noted inside the body, since the lock is gone after the run; without it the last check
        // would pass even if the lock had not been taken.
        held = records::holdsLock(records::kLockSuiteData);
        records::errorSink().ioFailure(61, 9, "write");
      },
      v, "x");
  EXPECT_TRUE(held);
  EXPECT_EQ(result.end.exitStatus, 1);
  EXPECT_FALSE(records::holdsLock(records::kLockSuiteData));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace console
