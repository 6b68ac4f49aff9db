#include "core/report/report_channel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/console/program_harness.h"
#include "core/records/error_sink.h"
#include "core/report/printer_target.h"
#include "core/report/report_file_name.h"
#include "core/report/report_file_open.h"
#include "core/report/report_sink.h"
#include "tests/support/temp_dir.h"

namespace report {
namespace {

constexpr int kPrinterDevice = 45;

// A folder of one's own under /dev/shm (anybody's) is no system device folder: a link planted
// there under a report's name is refused, its target untouched; /dev/null stays a device.
class ReportFileOpen : public testsupport::TempDirTest {};

TEST_F(ReportFileOpen, OnlyTheSystemsOwnFoldersUnderDevAreDevices) {
  std::string folder = "/dev/shm/qxreport_XXXXXX";
  if (!std::filesystem::is_directory("/dev/shm") || !::mkdtemp(folder.data())) {
    GTEST_SKIP() << "no /dev/shm here";
  }
  createFile("victim.txt", "keep");
  std::filesystem::create_symlink(path("victim.txt"), folder + "/WIPNIGHT.TXT");
  EXPECT_LT(openReportFile(folder + "/WIPNIGHT.TXT", true), 0);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(contents("victim.txt"), "keep");
  const int null = openReportFile("/dev/null", true);
  EXPECT_GE(null, 0);
  if (null >= 0) ::close(null);
}

// A leading bar makes the rest a command split at blanks; an empty device, PRN and LPT2: or LPT3:
// give plain lp. Other names are paths with backslashes turned into slashes, so LPT4 is a file.
// Each case fills either command or path and leaves the other empty.
TEST(PrinterTarget, CommandsDosNamesAndPaths) {
  struct Case {
    const char* device;
    std::vector<std::string> command;
    const char* path;
  } cases[] = {
      {"|lp -d office", {"lp", "-d", "office"}, ""},
      {"PRN", {"lp"}, ""},
      {"lpt2:", {"lp"}, ""},
      {"LPT3:", {"lp"}, ""},
      {"LPT4", {}, "LPT4"},
      {"", {"lp"}, ""},
      {"/dev/usb/lp0", {}, "/dev/usb/lp0"},
      {"\\PRINT\\OUT.PRN", {}, "/PRINT/OUT.PRN"},
      {"|rm -rf /; echo", {"rm", "-rf", "/;", "echo"}, ""},  // words, never a shell line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const PrinterTarget target = printerTarget(c.device);
    EXPECT_EQ(target.command, c.command);
    EXPECT_EQ(target.path, c.path);
  }
}

class ChannelTest : public testsupport::TempDirTest {};

// Parts of a path that exist take the spelling on disk, and parts that don't keep the spelling
// given: DATA/SUB/NEW.TXT becomes Data/Sub/NEW.TXT, while NONE/X.TXT stays as it is.
TEST_F(ChannelTest, ReportPathsAreFoundWhateverTheirCase) {
  std::filesystem::create_directories(path("Data/Sub"));
  createFile("Data/Sub/Old.Txt", "x");
  EXPECT_EQ(resolvedReportPath(dir_ + "DATA/SUB/OLD.TXT"), path("Data/Sub/Old.Txt"));
  EXPECT_EQ(resolvedReportPath(dir_ + "DATA/SUB/NEW.TXT"), path("Data/Sub/NEW.TXT"));
  EXPECT_EQ(resolvedReportPath(dir_ + "NONE/X.TXT"), path("NONE/X.TXT"));
  EXPECT_EQ(resolvedReportPath(dir_ + "DATA\\SUB\\OLD.TXT"), path("Data/Sub/Old.Txt"));
  EXPECT_EQ(reportFilePath(dir_ + "data/Sub", "OLD.TXT"), path("Data/Sub/Old.Txt"));
  EXPECT_EQ(reportFilePath("", dir_ + "DATA/SUB/OLD.TXT"), path("Data/Sub/Old.Txt"));
}

// The numbered lines come to 128,890 bytes in small pieces, so a lost, doubled or swapped piece
// changes the comparison.
TEST_F(ChannelTest, LargeWritesArriveWholeAndInOrder) {
  std::string expected;
  {
    ReportChannel channel;
    channel.openFile(path("big.txt"));
    for (int i = 0; i < 20000; ++i) {
      const std::string line = std::to_string(i) + "\r\n";
      channel.write(line);
      expected += line;
    }
    const std::string block(3 * kChannelBlock, 'b');  // larger than the buffer
    channel.write(block);
    expected += block;
    channel.close();
  }
  EXPECT_EQ(contents("big.txt"), expected);
}

// There is no close() here: the destructor at the end of the inner scope has to deliver what is
// still buffered.
TEST_F(ChannelTest, AFileLeftOpenKeepsWhatWasWritten) {
  {
    ReportChannel channel;
    channel.openFile(path("left.txt"));
    channel.write("HALF A REPORT\r\n");
  }
  EXPECT_EQ(contents("left.txt"), "HALF A REPORT\r\n");
}

TEST_F(ChannelTest, PrinterCommandGetsTheReportOnItsStandardInput) {
  const std::string out = path("printed.txt");
  {
    ReportChannel channel;
    // The command is split at blanks, so the temporary path must not contain one. dd copies its
    // standard input to the file, and the command must have finished by the time the file is read
    // below.
    channel.openPrinter("|dd status=none of=" + out);
    channel.write("PAGE\r\n\f");
    channel.close();
  }
  EXPECT_EQ(contents("printed.txt"), "PAGE\r\n\f");
}

// Padding to 200 characters makes a page 56 * 202 + 1 = 11,313 bytes and the report 226,260, well
// above the usual 64 KiB of a Linux pipe. A command that stops reading is therefore noticed before
// the last page.
std::string reportLine(int page, int line) {
  std::string text = "PAGE " + std::to_string(page) + " LINE " + std::to_string(line);
  text.resize(200, '.');
  return text;
}

// A command's messages stay off a terminal on standard output (the program's screen) and reach
// a pipe or file there.
TEST_F(ChannelTest, PrinterCommandMessagesStayOffATerminal) {
  // Whatever is written to the terminal side can be read from master. O_NOCTTY keeps the pair from
  // becoming the controlling terminal of the test process.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const int file = ::open(path("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  for (const int target : {terminal, file}) {
    const int savedOut = ::dup(STDOUT_FILENO);
    // Text still buffered by stdio must go out before the descriptor is swapped, or it would land
    // in the target and spoil the check.
    std::fflush(stdout);
    ::dup2(target, STDOUT_FILENO);
    {
      ReportChannel channel;
      channel.openPrinter("|echo request id is 12");
      channel.close();
    }
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedOut);
  }
  ::close(terminal);
  ::close(file);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  // The terminal side is closed and master does not block, so a read with nothing to fetch gives 0
  // or -1 instead of hanging. A positive count would be the echoed message.
  char seen[64];
  EXPECT_LE(::read(master, seen, sizeof seen), 0);
  ::close(master);
  EXPECT_EQ(contents("out.txt"), "request id is 12\n");
}

// Every byte the printing report below sends.
std::string wholeReport() {
  std::string bytes;
  // Must stay in step with PrintingReport: the same 20 pages of 56 lines, with 19 form feeds
  // between pages and one from ejectPage().
  for (int page = 0; page < 20; ++page) {
    for (int i = 0; i < 56; ++i) bytes += reportLine(page, i) + "\r\n";
    bytes += "\f";
  }
  return bytes;
}

// A report body that prints pages to printerDevice and notes how far it came.
struct PrintingReport {
  // Counted only after the 56th line of a page, so a page broken off by a device error is not
  // included.
  int pagesDone = 0;
  void operator()(console::Frame& frame) {
    ReportSink sink(frame);
    ReportAnswers answers = sink.answers();
    answers.reportDestination = "P";
    sink.setAnswers(answers);
    sink.openReportOutput();
    for (int page = 0; page < 20; ++page) {
      sink.startPage();
      for (int i = 0; i < 56; ++i) {
        sink.writeText(1, reportLine(page, i));
        sink.endLine();
      }
      ++pagesDone;
    }
    sink.ejectPage();
    sink.closeReportOutput();
    frame.returnToMenu();
  }
};

class PrinterFailureTest : public testsupport::TempDirTest {
 protected:
  console::HarnessResult print(const std::string& device, const std::string& keys) {
    console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir_);
    values.setText(kPrinterDevice, device);
    // std::ref lets the harness run report_ itself rather than a copy, so pagesDone can be checked
    // afterwards.
    return console::runInHarness(std::ref(report_), values, keys);
  }
  PrintingReport report_;
};

TEST_F(PrinterFailureTest, ACommandThatEndsEarlyIsADeviceErrorAndEscapeGoesToTheMenu) {
  std::vector<std::string> row22;
  console::VirtualConsole screen;
  screen.feedKeys("{ESC}");
  screen.setKeyWaitObserver(
      [&](const console::VirtualConsole& s) { row22.push_back(s.rowText(22)); });
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir_);
  values.setText(kPrinterDevice, "|dd status=none bs=100 count=1 of=/dev/null");
  const console::HarnessResult result =
      console::runInHarness(std::ref(report_), values, std::move(screen));
  ASSERT_EQ(row22.size(), 1u);
  EXPECT_EQ(row22[0].substr(0, 48), "PRINTER NOT READY... DEPRESS ANY KEY TO CONTINUE");
  EXPECT_LT(report_.pagesDone, 20);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.end.kind, console::ProgramEnd::Kind::kMenu);
  EXPECT_EQ(result.end.exitStatus, 1);  // escape at a device error
  EXPECT_EQ(result.end.errorNumber, 25);
  EXPECT_EQ(result.row(15).substr(29, 20), "...RELOADING MENU...");
}

TEST_F(PrinterFailureTest, AfterAKeyTheCommandIsStartedAgainWithTheBytesNotTaken) {
  // The first command takes nothing and ends; the one started after the key gets every byte
  // the first had not taken (what sat unread in the pipe when it ended is gone with it).
  const std::string flag = path("once");
  const std::string out = path("printed.txt");
  const std::string script = path("printer.sh");
  // The flag file tells the runs apart: the first creates it and exits without reading, the second
  // finds it and copies its input.
  createFile("printer.sh",
             "if [ -e " + flag + " ]; then cat > " + out + "; else touch " + flag + "; fi\n");
  const console::HarnessResult result = print("|sh " + script, "x");
  EXPECT_EQ(report_.pagesDone, 20);
  EXPECT_EQ(result.end.exitStatus, 0);
  EXPECT_EQ(result.keysLeft, "");  // the key after the device error was read
  const std::string bytes = contents("printed.txt");
  // Checked first because every string ends with the empty one, which would let the next check
  // pass with nothing printed.
  ASSERT_FALSE(bytes.empty());
  // Bytes may be missing only at the front, so the retry must carry on without a gap or a repeat.
  EXPECT_TRUE(wholeReport().ends_with(bytes));
}

TEST_F(PrinterFailureTest, ACommandThatFailsGetsTheWholeJobAgainAfterTheKey) {
  // lp that refuses a job (a queue missing or not accepting) exits 1, having read all of it or
  // nothing: nothing was printed, so the command started after the key gets the whole report.
  const std::string flag = path("once");
  for (const std::string first : {"cat > /dev/null; exit 1", "exit 1"}) {
    SCOPED_TRACE(first);
    std::filesystem::remove(flag);
    createFile("printer.sh", "if [ -e " + flag + " ]; then cat > " + path("printed.txt") +
                                 "; else touch " + flag + "; " + first + "; fi\n");
    report_ = {};
    const console::HarnessResult result = print("|sh " + path("printer.sh"), "x");
    EXPECT_EQ(result.end.exitStatus, 0);
    EXPECT_EQ(result.keysLeft, "");  // one device error, one key
    EXPECT_EQ(contents("printed.txt"), wholeReport());
  }
}

// A printer path in a missing directory and a command that cannot be started are shown as a
// printer that is not ready; the escape key there returns to the menu with nothing written.
TEST_F(PrinterFailureTest, APrinterThatCannotBeOpenedWaitsForTheUser) {
  for (const std::string& device : {dir_ + "nodir/printer.out", std::string("|no-such-command")}) {
    SCOPED_TRACE(device);
    std::string row22;
    console::VirtualConsole screen;
    screen.feedKeys("{ESC}");
    screen.setKeyWaitObserver([&](const console::VirtualConsole& s) { row22 = s.rowText(22); });
    console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir_);
    values.setText(kPrinterDevice, device);
    // A new report for each device, so that the page count starts at 0 both times.
    PrintingReport report;
    const console::HarnessResult result =
        console::runInHarness(std::ref(report), values, std::move(screen));
    EXPECT_EQ(row22.substr(0, 48), "PRINTER NOT READY... DEPRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(report.pagesDone, 0);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.end.exitStatus, 1);    // escape at a device error
    EXPECT_EQ(result.end.errorNumber, 25);  // the device branch, not the general error
    EXPECT_FALSE(result.keysRanOut);
  }
  EXPECT_FALSE(std::filesystem::exists(path("nodir")));
}

}  // namespace
}  // namespace report
