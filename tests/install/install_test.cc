// The suite as an office installs it: cmake --install into a fresh prefix once for the suite,
// then every installed binary keeps the command-line convention and has its manual page, and
// the installed programs find each other in the installed bin/.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/shell_run.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::ShellOutcome;
using testsupport::slurp;

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::temp_directory_path() / ("qx_install_" + std::to_string(::getpid()));
    fs::remove_all(prefix_);
    std::string install = std::string(CMAKE_COMMAND) + " --install " + BUILD_DIR + " --prefix " +
                          prefix_.string() + " >" +
                          (fs::temp_directory_path() / "qx_install.log").string();
    installed_ = std::system(install.c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

  static std::vector<std::string> binaries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(prefix_ / "bin")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs an installed binary with args, no terminal and no hand-over file from the environment.
  static Outcome run(const std::string& binary, const std::string& args) {
    return testsupport::runShell("env -u QX_HANDOVER PATH=/nonexistent TERM=dumb " +
                                     (prefix_ / "bin" / binary).string() + " " + args +
                                     " </dev/null",
                                 prefix_);
  }
  // The manual page of a binary as plain text: a ".so" page followed, roff escapes of the
  // minus sign and of the fonts taken out.
  static std::string manualPage(const std::string& binary) {
    fs::path man = prefix_ / "share" / "man";
    std::string page = slurp(man / "man1" / (binary + ".1"));
    if (page.starts_with(".so ")) page = slurp(man / page.substr(4, page.find('\n') - 4));
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    return std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  }

  static inline fs::path prefix_;
  static inline bool installed_ = false;
};

// Programs and tools in bin/, their pages in share/man/man1, and nothing else: no test, probe or
// benchmark, no library, no header.
TEST_F(Installed, OnlyProgramsToolsAndTheirPages) {
  std::set<std::string> names;
  for (const std::string& name : binaries()) names.insert(name);
  for (const char* expected : {"QXSUB", "QXFEE", "qxedclnt", "qxverwrt", "qkseed", "qkcheck",
                               "qkdump", "qkbal", "qxkeys"}) {
    EXPECT_TRUE(names.count(expected)) << expected;
  }
  for (const std::string& name : names) {
    EXPECT_FALSE(name.ends_with("_test") || name.starts_with("bench_") || name == "qxprobe" ||
                 name.ends_with("_helper"))
        << name;
  }
  for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), prefix_).string();
    if (relative == "out" || relative == "err") continue;
    EXPECT_TRUE(relative.starts_with("bin/") || relative.starts_with("share/man/man1/") ||
                relative.starts_with("share/doc/billing-suite/"))
        << relative;
  }
  // The guide, the nightly report's key script and the print filter come along.
  for (const char* doc : {"guide.md", "nightly-wip.keys", "qxtext", "qxtext.convs"}) {
    EXPECT_TRUE(fs::exists(prefix_ / "share/doc/billing-suite" / doc)) << doc;
  }
}

// Every installed page formats with man -l, without a warning (no .so that points nowhere),
// and every installed binary's usage says what it is for: a line of its own after the
// synopsis, not an option's, and no other binary's.
TEST_F(Installed, EveryPageFormatsAndEveryUsageNamesItsPurpose) {
  if (testsupport::runShell("command -v man", prefix_).status != 0) {
    GTEST_SKIP() << "man is not installed here";
  }
  size_t pages = 0;
  for (const auto& entry : fs::directory_iterator(prefix_ / "share/man/man1")) {
    SCOPED_TRACE(entry.path().filename().string());
    const Outcome page = testsupport::runShell(
        "cd / && MANWIDTH=80 man -l " + entry.path().string() + " | cat", prefix_);
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.err, "");
    EXPECT_GT(page.out.size(), 500u);
    ++pages;
  }
  EXPECT_GE(pages, binaries().size());
  std::set<std::string> purposes;
  for (const std::string& binary : binaries()) {
    SCOPED_TRACE(binary);
    std::istringstream usage(run(binary, "--help").out);
    std::string line, purpose;
    while (std::getline(usage, line) && purpose.empty()) {
      const bool synopsis = line.starts_with("usage:") || line.starts_with("   ");
      if (!synopsis && line.starts_with("  ") && !line.starts_with("  -")) purpose = line;
    }
    EXPECT_GE(purpose.size(), 20u) << "no purpose line";
    EXPECT_TRUE(purposes.insert(purpose).second) << purpose << " is another binary's too";
  }
}

// --help and -h print the usage on standard output and exit 0, --version prints the version,
// an unknown option exits 64 with a message on standard error only.
TEST_F(Installed, EveryBinaryKeepsTheCommandLineConvention) {
  for (const std::string& binary : binaries()) {
    SCOPED_TRACE(binary);
    Outcome help = run(binary, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: " + binary)) << help.out;
    EXPECT_EQ(help.err, "");
    Outcome shortHelp = run(binary, "-h");
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    Outcome version = run(binary, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, binary + " 1.0\n");
    for (const char* bogus : {"--bogus", "-q", "--bogus " BUILD_DIR}) {
      Outcome refused = run(binary, bogus);
      EXPECT_EQ(refused.status, 64) << bogus;
      EXPECT_EQ(refused.out, "") << bogus;
      EXPECT_TRUE(refused.err.starts_with(binary + ": ")) << refused.err;
    }
  }
}

// Every option the usage names is described on the binary's manual page.
TEST_F(Installed, EveryOptionOfTheUsageIsOnTheManualPage) {
  const std::regex option(R"((^|[\s\[(|,])(--?[a-z][a-z-]*))");
  for (const std::string& binary : binaries()) {
    SCOPED_TRACE(binary);
    std::string page = manualPage(binary);
    ASSERT_FALSE(page.empty()) << "no manual page";
    std::string usage = run(binary, "--help").out;
    int options = 0;
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
      std::string name = (*it)[2];
      ++options;
      EXPECT_NE(page.find(name), std::string::npos) << name << " is not on the page";
    }
    EXPECT_GE(options, 3) << usage;
  }
}

// The installed menu finds the fee entry beside it (not marked as missing, with no PATH to
// search) and starts it there.
TEST_F(Installed, ProgramsFindTheirSiblingsInTheInstalledBin) {
  fs::path data = prefix_ / "office";
  ASSERT_EQ(run("qkseed", "--out " + data.string() + " --demo").status, 0);
  std::ofstream(prefix_ / "keys") << "1{ENTER}";
  fs::path dump = prefix_ / "dump";
  Outcome menu = run("QXSUB", "--data " + data.string() + " --headless --keys " +
                                  (prefix_ / "keys").string() + " --screen-dump " + dump.string());
  fs::remove_all(data);
  EXPECT_EQ(menu.status, 3) << menu.err;
  EXPECT_NE(slurp(dump).find("< ADD/CHANGE/DELETE FEE TRANSACTION >"), std::string::npos)
      << slurp(dump);
}

}  // namespace
