// The "ERROR #" screen on a real terminal: a data directory that is missing or read-only, met
// at the start of every program, and a damaged file: one screen that names the cause and the
// file, points at the guide, and ends the run with status 1 and one line on standard error.
#include <sys/mount.h>

#include "tests/e2e/tmux_fixture.h"
#include "tests/support/shell_run.h"

namespace {

using e2e::slurp;
using e2e::Tmux;
namespace fs = std::filesystem;

const char* const kPrograms[] = {"QXFEE", "QXEXP", "QXWIPD", "QXREORG", "QXBUDPUR", "QXSUB"};

// The row (1 to 25) of a captured screen.
std::string rowOf(const std::string& shown, int row) {
  std::istringstream lines(shown);
  std::string line;
  for (int i = 0; i < row; ++i) std::getline(lines, line);
  return line;
}

TEST_F(Tmux, MissingDataDirectoryIsOneErrorScreenInEveryProgram) {
  const std::string missing = (dir_ / "missing").string() + "/";
  const std::string server = name_;
  int run = 0;
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    name_ = server + "-" + std::to_string(++run);
    fs::remove(dir_ / "rc");
    start(std::string(BUILD_BIN_DIR) + "/" + program + " --data " + missing + " --no-chain");
    ASSERT_TRUE(waitForScreen("DEPRESS ANY KEY TO CONTINUE")) << screen();
    const std::string shown = screen();
    EXPECT_EQ(rowOf(shown, 2), "ERROR # 76  encountered in LINE # 2101");
    EXPECT_EQ(rowOf(shown, 5), "Refer to the HELP Section in your ZEF manual");
    EXPECT_EQ(rowOf(shown, 6), "SEE \"ERROR NUMBERS\" IN SECTION 9 OF THE GUIDE, guide.md");
    EXPECT_EQ(rowOf(shown, 10), "CAUSE: PATH NOT FOUND (OPEN: NO SUCH FILE OR DIRECTORY)");
    // The directory's long name goes on under itself on the next row.
    std::string file =
        rowOf(shown, 11) + rowOf(shown, 12).substr(std::min<size_t>(7, rowOf(shown, 12).size()));
    EXPECT_EQ(file, "FILE:  " + missing);
    send("x");
    EXPECT_EQ(waitForExit(), 1) << slurp(dir_ / "err");
    EXPECT_EQ(slurp(dir_ / "err"),
              std::string(program) + ": error 76: path not found: " + missing + " (open)\n");
    tmux("kill-server");
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A damaged file: the count of qkfee.dta one above its records. The screen names the cause and
// the file on its free rows, as standard error does.
TEST_F(Tmux, DamagedFileIsNamedOnTheErrorScreen) {
  const std::string data = (dir_ / "data").string();
  ASSERT_EQ(std::system((std::string(BUILD_BIN_DIR) + "/qkseed --quiet --demo --out " + data +
                         " >/dev/null 2>&1")
                            .c_str()),
            0);
  const size_t fees = fs::file_size(dir_ / "data" / "qkfee.dta") / 74;
  std::string key = slurp(dir_ / "data" / "qkclient.key");
  const std::string count = std::to_string(fees + 1);
  key.replace(16, 8, std::string(8 - count.size(), ' ') + count);  // the count of qkfee.dta
  std::ofstream(dir_ / "data" / "qkclient.key", std::ios::binary) << key;

  start(std::string(BUILD_BIN_DIR) + "/QXFEE --data " + data + " --no-chain");
  ASSERT_TRUE(waitForScreen("DEPRESS ANY KEY TO CONTINUE")) << screen();
  const std::string shown = screen();
  EXPECT_EQ(rowOf(shown, 2).substr(0, 12), "ERROR # 63  ");
  EXPECT_EQ(rowOf(shown, 10), "CAUSE: DAMAGED FILE: COUNT " + count + " ABOVE ITS " +
                                  std::to_string(fees) + " RECORDS");
  EXPECT_EQ(rowOf(shown, 11), "FILE:  " + data + "/qkfee.dta");
  send("x");
  EXPECT_EQ(waitForExit(), 1) << slurp(dir_ / "err");
  EXPECT_EQ(slurp(dir_ / "err"), "QXFEE: error 63: damaged file: " + data + "/qkfee.dta: count " +
                                     count + " above its " + std::to_string(fees) + " records\n");
}

// A read-only office (a read-only mount: the tests run as root, whom file modes do not stop),
// and the nightly report's key script on a missing office: status 1 with the error, never the
// key script running out on a file-name question.
TEST_F(Tmux, ReadOnlyDataDirectoryIsError70AndTheNightlyRunEndsOnIt) {
  const fs::path office = dir_ / "office";
  fs::create_directories(office);
  if (::mount("tmpfs", office.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
    GTEST_SKIP() << "a read-only tmpfs cannot be mounted here";
  }
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    auto ended = testsupport::runShell(std::string(BUILD_BIN_DIR) + "/" + program + " --data " +
                                           office.string() + "/ --headless --no-chain --keys " +
                                           NIGHTLY_KEYS,
                                       dir_);
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err, std::string(program) +
                             ": error 70: permission denied: " + office.string() + "/ (open)\n");
  }
  ::umount(office.c_str());
  auto nightly = testsupport::runShell(std::string(BUILD_BIN_DIR) + "/QXWIPD --data " +
                                           (dir_ / "gone").string() +
                                           "/ --headless --no-chain --keys " + NIGHTLY_KEYS,
                                       dir_);
  EXPECT_EQ(nightly.status, 1);
  EXPECT_EQ(nightly.out, "QXSUB\n");
  EXPECT_EQ(nightly.err,
            "QXWIPD: error 76: path not found: " + (dir_ / "gone").string() + "/ (open)\n");
}

}  // namespace
