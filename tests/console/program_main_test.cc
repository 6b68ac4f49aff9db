// Runs the real qxprobe binary: the command line, the hand-over file, the error trap's end and
// the chain to a sibling program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "tests/support/shell_run.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::ShellOutcome;
using testsupport::slurp;

// Gives each test a scratch directory with a data folder, and helpers that write input files, run
// a command line and pick rows out of a screen dump. The tests judge the program from outside, by
// its exit status, its two outputs and the files it leaves.
class ProgramMain : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together keep tests that run at the same time out of each
    // other's directory.
    dir_ = fs::temp_directory_path() /
           ("qx_main_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an earlier run with the same process id may have left, since several tests
    // require the data folder to stay empty.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the path for use in the command line. An existing file is overwritten, so loops can
  // use one name for case after case.
  fs::path file(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  std::string data() const { return (dir_ / "data").string() + "/"; }

  // Runs a command line in the shell with its outputs caught.
  Outcome run(const std::string& command) { return testsupport::runShell(command, dir_); }
  // The row (1 to 25) of a screen dump.
  std::string dumpRow(const std::string& dump, int row) {
    // Rows count from 1: for row 15 the loop reads fifteen lines and keeps the last.
    std::istringstream lines(dump);
    std::string line;
    for (int i = 0; i < row; ++i) std::getline(lines, line);
    return line;
  }

  // TEST_BIN_DIR has to be defined when this is compiled, as a string naming the directory that
  // holds the qxprobe binary.
  const std::string probe_ = std::string(TEST_BIN_DIR) + "/qxprobe";
  fs::path dir_;
};

// The same failure is run twice. In the first run one key ends the wait on the error screen and
// the program goes on to the menu. In the second the key script is empty, so the run stops in that
// wait and the dump shows the error screen itself.
TEST_F(ProgramMain, MissingDataDirectoryShowsTheErrorAndGoesToTheMenu) {
  const std::string missing = (dir_ / "missing").string() + "/";
  fs::path keys = file("keys", "F");
  Outcome ended = run(probe_ + " --data " + missing + " --headless --keys " + keys.string() +
                      " --no-chain --screen-dump " + (dir_ / "dump").string());
  EXPECT_EQ(ended.status, 1) << ended.err;
  // Under --no-chain the name of the program that would come next is printed instead of being
  // started.
  EXPECT_EQ(ended.out, "QXSUB\n");
  EXPECT_EQ(ended.err, "qxprobe: error 76: path not found: " + missing + " (open)\n");
  EXPECT_EQ(dumpRow(slurp(dir_ / "dump"), 15).substr(29, 20), "...RELOADING MENU...");

  fs::path none = file("none", "");
  Outcome waiting = run(probe_ + " --data " + missing + " --headless --keys " + none.string() +
                        " --no-chain --screen-dump " + (dir_ / "dump").string());
  // Status 3 marks a run that waited for a key after its script had run out, apart from the 1 of a
  // trapped error.
  EXPECT_EQ(waiting.status, 3);
  std::string dump = slurp(dir_ / "dump");
  // The text takes 38 characters and 42 blanks fill the row to 80, so nothing else may stand on
  // it.
  EXPECT_EQ(dumpRow(dump, 2), "ERROR # 76  encountered in LINE # 2101" + std::string(42, ' '));
  EXPECT_EQ(dumpRow(dump, 10).substr(0, 55),
            "CAUSE: PATH NOT FOUND (OPEN: NO SUCH FILE OR DIRECTORY)");
  EXPECT_EQ(dumpRow(dump, 22).substr(0, 27), "DEPRESS ANY KEY TO CONTINUE");
  // A mistyped data path must be reported and not turned into a new directory.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(ProgramMain, MalformedHandoverFileIsRefusedBeforeAnyFile) {
  fs::path handover = file("handover", "1 stationNumber = 3\n21 dataPath = " + data() +
                                           "\n# comment\n4 programOptoin = 1\n");
  fs::path keys = file("keys", "x");
  Outcome run1 = run(probe_ + " --handover " + handover.string() + " --headless --keys " +
                     keys.string() + " --no-chain");
  EXPECT_EQ(run1.status, 64);
  EXPECT_NE(run1.err.find("line 4"), std::string::npos) << run1.err;
  // A run that gets as far as its data files creates qkclient.dta here, so an empty folder shows
  // that the refusal came first.
  EXPECT_TRUE(fs::is_empty(dir_ / "data"));
}

TEST_F(ProgramMain, BadCommandLinesExit64) {
  // The script's only key has an unknown name. The same file also serves as the hand-over in the
  // case that gives both --handover and --data, where the clash of the options is to be reported
  // and not the file's content.
  fs::path keys = file("keys", "{NOPE}");
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"--headless --no-chain", "no hand-over values"},
      {"--data " + data() + " --frobnicate", "unknown option"},
      {"--data " + data() + " --station x", "--station needs a number"},
      {"--data " + data() + " --headless --keys " + keys.string(), "unknown key {NOPE}"},
      {"--data " + data() + " --headless --keys " + (dir_ / "absent").string(), "cannot read"},
      {"--handover " + data() + " --headless", "Is a directory"},
      {"--handover " + keys.string() + " --data " + data() + " --headless", "exclude"},
      {"--data " + data() + " --headless --keys " + data(), "is a directory"},
      {"--data " + data() + " --headless --screen-dump " + (dir_ / "absent" / "dump").string(),
       "no directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Takes QX_HANDOVER out of the environment. If the caller's shell had it set, it would supply
    // values and the first case would not fail as expected.
    Outcome result = run("env -u QX_HANDOVER " + probe_ + " " + c.args);
    EXPECT_EQ(result.status, 64);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "data"));
}

// A value the run cannot work with is refused before any file is touched, naming its line and
// the value as it stands; so is a hand-over that names no data directory, which would otherwise
// make an empty office in the current directory.
TEST_F(ProgramMain, BadHandoverValuesExit64NamingLineAndValue) {
  fs::create_directories(dir_ / "cwd");
  const std::string dataLine = "21 dataPath = " + data() + "\n";
  // Some values have the right form and still cannot be used: 023126 has six digits but names 31
  // February, and a format of 8.9 would leave 8 - 9 - 1 = -2 digits before the point. In the last
  // two cases the data path is absent or empty; without an entry there is no line to name, so only
  // the value is expected.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {dataLine + "1 stationNumber = -3\n", "line 2: stationNumber = \"-3\""},
      {dataLine + "1 stationNumber = abc\n", "line 2: stationNumber = \"abc\""},
      {dataLine + "5 todayDate = 13XX99\n", "line 2: todayDate = \"13XX99\""},
      {dataLine + "5 todayDate = 1224\n", "line 2: todayDate = \"1224\""},
      {dataLine + "5 todayDate = 023126\n", "line 2: todayDate = \"023126\""},
      {dataLine + "23 clientNumberFormat = 8.9\n", "line 2: clientNumberFormat = \"8.9\""},
      {dataLine + "23 clientNumberFormat = 40.0\n", "line 2: clientNumberFormat = \"40.0\""},
      {dataLine + "23 clientNumberFormat = -1\n", "line 2: clientNumberFormat = \"-1\""},
      {dataLine + "3 networkType = 3\n", "line 2: networkType = \"3\""},
      {dataLine + "25 timekeeperCount = -1\n", "line 2: timekeeperCount = \"-1\""},
      {dataLine + "26 tcodeCount = 100000\n", "line 2: tcodeCount = \"100000\""},
      {dataLine + "38 agingLimits = 0,30,60\n", "line 2: agingLimits = \"0,30,60\""},
      {dataLine + "38 agingLimits = 0,30,60,90,120,x\n", "agingLimits = \"0,30,60,90,120,x\""},
      {dataLine + "50 printerLeftMargin = 99999999999\n",
       "line 2: printerLeftMargin = \"99999999999\": not empty or a whole number from 0 to 99"},
      {dataLine + "50 printerLeftMargin = -5\n", "line 2: printerLeftMargin = \"-5\""},
      {dataLine + "47 printerTopLines = 100\n", "line 2: printerTopLines = \"100\""},
      {dataLine + "31 glAccountFormat = 900.0\n", "line 2: glAccountFormat = \"900.0\""},
      {"1 stationNumber = 2\n", "dataPath = \"\""},
      {"21 dataPath = \n", "line 1: dataPath = \"\""},
  };
  fs::path keys = file("keys", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::path handover = file("handover", c.text);
    // The program starts in a folder of its own, so that files made from a relative path would be
    // seen there afterwards.
    Outcome result = run("cd " + (dir_ / "cwd").string() + " && " + probe_ + " --handover " +
                         handover.string() + " --headless --keys " + keys.string() + " --no-chain");
    EXPECT_EQ(result.status, 64);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "data"));
  EXPECT_TRUE(fs::is_empty(dir_ / "cwd"));

  // Sound values at their edges run: station 123 is station 23, an empty network type is none.
  fs::path handover = file("handover", dataLine + "1 stationNumber = 123\n3 networkType = \n" +
                                           "5 todayDate = 022924\n23 clientNumberFormat = 15\n" +
                                           "31 glAccountFormat = \n47 printerTopLines = 99\n" +
                                           "50 printerLeftMargin = \n");
  // These values lie just inside the limits tested above: 99 top lines pass where 100 was refused,
  // and 022924 is a real leap day where 023126 was no day. The formats and the margin may be empty
  // or, like 15, have no decimals.
  Outcome sound = run(probe_ + " --handover " + handover.string() + " --headless --keys " +
                      keys.string() + " --no-chain");
  EXPECT_EQ(sound.status, 0) << sound.err;
}

// A DOS data path is mapped for the data files as for the locks: nothing named "Q:\..." appears
// in the current directory.
TEST_F(ProgramMain, DosDataPathReachesTheDataDirectory) {
  fs::create_directories(dir_ / "cwd");
  std::string dos = data();
  // Gives the real data path with backslashes and no drive letter, which must reach the same
  // folder as the mapped drive Q.
  for (char& c : dos) c = c == '/' ? '\\' : c;
  struct Case {
    std::string dataPath;
  } cases[] = {{"Q:\\"}, {dos}};
  fs::path keys = file("keys", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataPath);
    // Without a fresh folder, the qkclient.dta of the first case would let the second pass even if
    // its path led nowhere.
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    fs::path handover = file("handover", "21 dataPath = " + c.dataPath + "\n");
    // QX_DRIVE_Q is set for this one command, so the mapping does not spread to the test process
    // or to other tests.
    Outcome result =
        run("cd " + (dir_ / "cwd").string() + " && QX_DRIVE_Q=" + (dir_ / "data").string() + " " +
            probe_ + " --handover " + handover.string() + " --headless --keys " + keys.string() +
            " --no-chain");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::exists(dir_ / "data" / "qkclient.dta"));
    EXPECT_TRUE(fs::is_empty(dir_ / "cwd"));
  }
}

TEST_F(ProgramMain, NoTerminalWithoutHeadlessExits64) {
  // Without --headless the program needs a real screen, which a dumb terminal cannot give. It has
  // to stop with 64 before it creates data files.
  Outcome result = run("env TERM=dumb " + probe_ + " --data " + data());
  EXPECT_EQ(result.status, 64);
  EXPECT_NE(result.err.find("no terminal"), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_empty(dir_ / "data"));
}

TEST_F(ProgramMain, LeavingToTheSystemStartsNothing) {
  fs::path keys = file("keys", "Q");
  // The option --no-chain is left out on purpose: it is the key Q that must keep a next program
  // from being started. A failed start would also leave a message, so both outputs have to be
  // empty.
  Outcome result = run("env PATH=/nonexistent " + probe_ + " --data " + data() +
                       " --headless --keys " + keys.string());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

// A standalone start that chains writes a hand-over file of its own for the next program, which
// goes when the chain ends.
TEST_F(ProgramMain, StandaloneChainCarriesItsOwnHandoverFile) {
  // TMPDIR sends the temporary hand-over file to a folder that can be checked, and the last line
  // requires it to be empty again.
  fs::create_directories(dir_ / "tmp");
  // One script serves two runs: S makes the probe start itself again, and Q ends the second run
  // without going to the menu.
  fs::path keys = file("keys", "SQ");
  Outcome result = run("env TMPDIR=" + (dir_ / "tmp").string() + " " + probe_ + " --data " +
                       data() + " --station 6 --headless --keys " + keys.string() +
                       " --screen-dump " + (dir_ / "dump").string());
  EXPECT_EQ(result.status, 0) << result.err;
  // The dump comes from the last program of the chain, whose option was raised when it was
  // started.
  EXPECT_EQ(dumpRow(slurp(dir_ / "dump"), 10).substr(0, 15), "PROBE OPTION 2 ");
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

TEST_F(ProgramMain, HandoverFromTheEnvironment) {
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(data());
  values.setProgramOption(7);
  fs::path handover = file("handover", console::handoverFileText(values));
  fs::path keys = file("keys", "x");
  // Neither --handover nor --data is given, so the environment variable is the only source of the
  // values, the data path among them.
  Outcome result = run("QX_HANDOVER=" + handover.string() + " " + probe_ + " --headless --keys " +
                       keys.string() + " --no-chain --screen-dump " + (dir_ / "dump").string());
  EXPECT_EQ(result.status, 0) << result.err;
  // A normal end goes to the menu with status 0, while the trapped error above names the same menu
  // but ends with 1.
  EXPECT_EQ(result.out, "QXSUB\n");
  EXPECT_TRUE(fs::exists(dir_ / "data" / "qkclient.dta"));
}

// The chain: qxprobe starts itself twice through the sibling path (found without regard to
// case), each time with the option raised in the rewritten hand-over file and the rest of the
// one key script, and the last one's menu is not there to be started. The option of the command
// line counts as a change of the file's value.
TEST_F(ProgramMain, ChainHandsOnValuesAndTheRestOfTheKeys) {
  fs::create_directories(dir_ / "bin");
  // The copy stands alone in bin, and PATH names nothing but bin. The probe can therefore find
  // itself there, but no menu, even if the build directory holds one.
  fs::copy_file(probe_, dir_ / "bin" / "qxprobe");
  fs::permissions(dir_ / "bin" / "qxprobe", fs::perms::owner_all);
  std::string original =
      "# from the menu\n1 stationNumber = 4\n2 unused2 = keep me\n"
      "4 programOption = 1\n21 dataPath = " +
      data() + "\n";
  fs::path handover = file("handover", original);
  // The first two runs each take an S and start the next one; the third takes ESC and tries to go
  // to the menu.
  fs::path keys = file("keys", "S\nS{ESC}");
  Outcome result =
      run("env PATH=" + (dir_ / "bin").string() + " " + (dir_ / "bin" / "qxprobe").string() +
          " --handover " + handover.string() + " --option 5 --headless --keys " + keys.string() +
          " --screen-dump " + (dir_ / "dump").string());
  // 127 is also what a shell returns for a command it cannot find. Here it reports that the menu
  // could not be started.
  EXPECT_EQ(result.status, 127);
  EXPECT_NE(result.err.find("cannot start QXSUB"), std::string::npos) << result.err;
  EXPECT_EQ(dumpRow(slurp(dir_ / "dump"), 15).substr(29, 20), "...RELOADING MENU...");
  std::string rewritten = original;
  // The command line's 5 takes the place of the file's 1, and the two starts raise it to 6 and
  // then 7. The other lines, the comment and the unused entry among them, must come through
  // unchanged.
  rewritten.replace(rewritten.find("4 programOption = 1"), 19, "4 programOption = 7");
  EXPECT_EQ(slurp(handover), rewritten);
}

}  // namespace
