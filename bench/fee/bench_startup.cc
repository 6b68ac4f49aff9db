// bench_startup: the start-up of the menu (QXSUB) against the fee entry's (QXFEE), each started
// headless many times on the same office with a key script that ends the run at once, beside a
// process that does nothing (/bin/true) and a menu whose sibling programs are not installed (a
// copy alone in a directory of its own), all in the same run. Prints the means and the ratios.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "bench_office.h"

extern char** environ;

namespace {

constexpr int kRuns = 50;
constexpr int kRounds = 4;
constexpr int kWarmUp = 5;

// Starts the program with args (stdout to /dev/null) and waits for it; false unless it exits 0.
bool runOnce(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The mean seconds of one run of kRuns, the best of kRounds; negative when a run failed.
double meanRun(const std::string& path, const std::vector<std::string>& args) {
  for (int i = 0; i < kWarmUp; ++i) {
    if (!runOnce(path, args)) return -1;
  }
  bool failed = false;
  const double best = benchsupport::bestOf(kRounds, [&] {
    for (int i = 0; i < kRuns && !failed; ++i) failed = !runOnce(path, args);
  });
  return failed ? -1 : best / kRuns;
}

std::vector<std::string> headless(const std::string& program, const std::string& dir,
                                  const std::string& keys) {
  return {program, "--data", dir, "--headless", "--no-chain", "--keys", keys};
}

}  // namespace

int main() {
  const benchsupport::BenchDir bench("bench_startup");
  const std::filesystem::path root = bench.path();
  const std::string dir = (root / "office").string() + "/";
  std::filesystem::create_directories(dir);
  feebench::writeBenchOffice(dir);
  const std::string menuKeys = (root / "menu.keys").string();
  const std::string feeKeys = (root / "fee.keys").string();
  std::ofstream(menuKeys) << "8{ENTER}";     // EXIT
  std::ofstream(feeKeys) << "{ESC}{ENTER}";  // END at the client prompt, then Enter

  const std::string menu = std::string(BUILD_BIN_DIR) + "/QXSUB";
  const std::string fee = std::string(BUILD_BIN_DIR) + "/QXFEE";
  if (::access(menu.c_str(), X_OK) != 0 || ::access(fee.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bench_startup: QXSUB or QXFEE not built in %s\n", BUILD_BIN_DIR);
    return 1;
  }
  // A menu alone in its directory: every other program is looked for on PATH and not found.
  const std::string alone = (root / "alone" / "QXSUB").string();
  std::filesystem::create_directories(root / "alone");
  std::filesystem::copy_file(menu, alone);
  const double nothing = meanRun("/bin/true", {"true"});
  const double feeRun = meanRun(fee, headless("QXFEE", dir, feeKeys));
  const double menuRun = meanRun(menu, headless("QXSUB", dir, menuKeys));
  const double aloneRun = meanRun(alone, headless("QXSUB", dir, menuKeys));
  if (nothing < 0 || feeRun < 0 || menuRun < 0 || aloneRun < 0) {
    std::fprintf(stderr, "bench_startup: a run did not end with status 0\n");
    return 1;
  }
  std::printf(
      "start-up, best of %d rounds of %d runs each: /bin/true %.2f ms, QXFEE %.2f ms, QXSUB %.2f "
      "ms\n",
      kRounds, kRuns, nothing * 1e3, feeRun * 1e3, menuRun * 1e3);
  std::printf("  QXSUB / QXFEE: ratio %.2f; QXFEE / /bin/true: ratio %.2f\n", menuRun / feeRun,
              feeRun / nothing);
  std::printf("  QXSUB with the other programs not installed %.2f ms: / QXFEE ratio %.2f\n",
              aloneRun * 1e3, aloneRun / feeRun);
  return 0;
}
