// The office tools as a user runs them: qkcheck without an office, a read-only office checked,
// dumped and balanced, qkseed refusing to write over an office and writing the layouts' forms,
// progress and summary lines on standard error.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "core/console/station_lock.h"
#include "core/records/lock_service.h"
#include "tests/support/temp_dir.h"

namespace {

struct ToolRun {
  int status = -1;
  std::string out;  // standard output, or both outputs when asked
};

// Runs a shell command; the output of redirect (" 2>&1", " 2>/dev/null") is collected.
ToolRun runTool(const std::string& command, const std::string& redirect = " 2>&1") {
  ToolRun run;
  FILE* pipe = popen((command + redirect).c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string bin(const std::string& tool) {
  return std::string(BUILD_BIN_DIR) + "/" + tool;
}

class OfficeTools : public testsupport::TempDirTest {
 protected:
  std::string office() const { return path("office"); }
  void seed(const std::string& options = "") {
    ASSERT_EQ(runTool(bin("qkseed") + " --quiet --demo --out " + office() + options).status, 0);
  }
};

TEST_F(OfficeTools, QkcheckWithoutAnOfficeSaysSoAndExitsTwo) {
  createFile("plain", "x");
  std::filesystem::create_directory(path("empty"));
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"missing", "no such directory"},
      {"plain", "not a directory"},
      {"empty", "holds no data file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = runTool(bin("qkcheck") + " " + path(c.name));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

TEST_F(OfficeTools, QkcheckEndsWithASummaryUnlessQuiet) {
  seed();
  const ToolRun said = runTool(bin("qkcheck") + " " + office(), " 2>&1 >/dev/null");
  EXPECT_EQ(said.status, 0);
  EXPECT_NE(said.out.find(": checked "), std::string::npos) << said.out;
  EXPECT_NE(said.out.find(" records, no findings\n"), std::string::npos) << said.out;
  const ToolRun quiet = runTool(bin("qkcheck") + " --quiet " + office());
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
}

// On a terminal (a pseudo-terminal of script(1)) each tool draws its counter and takes it away
// again before its summary; with --quiet, or into a pipe, it draws nothing.
TEST_F(OfficeTools, ProgressIsDrawnOnlyOnATerminal) {
  seed();
  const struct {
    std::string command;
    const char* counter;
    const char* summary;
  } cases[] = {
      {bin("qkcheck") + " " + office(), "qkfee.dta: 0 of 240 records", "no findings"},
      {bin("qkdump") + " " + office() + "/qkfee.dta", "qkfee.dta: 0 of 240 records",
       "dumped 240 records"},
      {bin("qkseed") + " --force --demo --out " + office(), "qkclient.dta: 0 records",
       "wrote 33 files, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const ToolRun drawn = runTool("script -qec '" + c.command + " >/dev/null' /dev/null");
    EXPECT_NE(drawn.out.find(c.counter), std::string::npos) << drawn.out;
    EXPECT_NE(drawn.out.find("\r\033[K"), std::string::npos);
    EXPECT_NE(drawn.out.find(c.summary), std::string::npos) << drawn.out;
    const ToolRun quiet = runTool("script -qec '" + c.command + " --quiet >/dev/null' /dev/null");
    EXPECT_EQ(quiet.out, "") << quiet.out;
    const ToolRun piped = runTool(c.command, " 2>&1 >/dev/null");
    EXPECT_EQ(piped.out.find("\033[K"), std::string::npos) << piped.out;
    EXPECT_NE(piped.out.find(c.summary), std::string::npos) << piped.out;
  }
}

// A backup on a read-only file system can be checked, dumped and balanced.
TEST_F(OfficeTools, AReadOnlyOfficeCanBeReadByEveryTool) {
  std::filesystem::create_directory(path("ro"));
  if (::mount("tmpfs", path("ro").c_str(), "tmpfs", 0, "size=4m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  const std::string dir = path("ro") + "/office";
  const bool seeded = runTool(bin("qkseed") + " --quiet --demo --out " + dir).status == 0;
  const bool readOnly =
      ::mount(nullptr, path("ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  if (seeded && readOnly) {
    EXPECT_EQ(runTool(bin("qkcheck") + " --quiet " + dir).status, 0);
    EXPECT_EQ(runTool(bin("qkdump") + " " + dir + "/qkfee.dta", " >/dev/null 2>&1").status, 0);
    const ToolRun balance = runTool(bin("qkbal") + " --data " + dir + " --client 1001 --json");
    EXPECT_EQ(balance.status, 0) << balance.out;
  }
  ::umount(path("ro").c_str());
  EXPECT_TRUE(seeded && readOnly);
}

TEST_F(OfficeTools, QkseedRefusesAnOfficeUnlessForced) {
  seed();
  createFile("office/qkfee.dta", "KEEP");
  const ToolRun refused = runTool(bin("qkseed") + " --demo --out " + office());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("already holds an office"), std::string::npos) << refused.out;
  EXPECT_EQ(contents("office/qkfee.dta"), "KEEP");
  seed(" --force");
  EXPECT_NE(contents("office/qkfee.dta"), "KEEP");
  EXPECT_EQ(runTool(bin("qkcheck") + " --quiet " + office()).status, 0);
}

// The description header counts the lines (left-stored number text); code numbers and rate keys
// are left-stored text.
TEST_F(OfficeTools, QkseedWritesTheLayoutsForms) {
  seed();
  const std::string lines = contents("office/qktcdesc.dta");
  ASSERT_GE(lines.size(), 120u);
  std::string count = " " + std::to_string(lines.size() / 60 - 1);
  count.resize(8, ' ');
  EXPECT_EQ(lines.substr(0, 8), count);
  const std::string codes = contents("office/qktcode.dta");
  ASSERT_GE(codes.size(), 131u * 12);
  EXPECT_EQ(codes.substr(1, 3), "1  ");
  EXPECT_EQ(codes.substr(131 * 11 + 1, 3), "12 ");
  const std::string rates = contents("office/qkclrate.dta");
  ASSERT_GE(rates.size(), 176u * 2);
  const std::string firstKey = rates.substr(176 + 8, 3);
  EXPECT_EQ(firstKey.find_first_not_of("0123456789"), std::string::npos) << firstKey;
}

// qkcheck --locks names the held lock files and their process: here the test holds the suite's
// lock and station 3, as a hung station would; a planted link under a lock file's name is not
// followed, and a released lock is no longer named.
TEST_F(OfficeTools, QkcheckLocksNamesTheHeldLocksAndTheirProcess) {
  seed();
  std::filesystem::create_symlink(path("elsewhere"), office() + "/PZLOCK.DTA");
  records::setLockDirectory(office() + "/");
  records::acquireLock(records::kLockSuiteData, records::kNetworkLockService);
  std::optional<console::StationLock> station;
  ASSERT_EQ(console::StationLock::tryHold(office() + "/", 3, station),
            console::StationLock::Answer::kHeld);
  const std::string me = "held by process " + std::to_string(::getpid()) + ": ";
  ToolRun held = runTool(bin("qkcheck") + " --locks " + office(), " 2>/dev/null");
  EXPECT_EQ(held.status, 0);
  EXPECT_TRUE(held.out.starts_with("QXLOCK.DTA: " + me)) << held.out;
  EXPECT_NE(held.out.find("\nQXSTAT03.LCK: " + me), std::string::npos) << held.out;
  EXPECT_NE(held.out.find("tools_test"), std::string::npos) << held.out;
  EXPECT_EQ(std::count(held.out.begin(), held.out.end(), '\n'), 2) << held.out;

  records::releaseLock(records::kLockSuiteData, records::kNetworkLockService);
  station.reset();
  ToolRun free = runTool(bin("qkcheck") + " " + office() + " --locks", " 2>/dev/null");
  EXPECT_EQ(free.status, 0);
  EXPECT_EQ(free.out, "no lock of the suite is held in " + office() + "\n");
  EXPECT_FALSE(std::filesystem::exists(path("elsewhere")));
}

}  // namespace
