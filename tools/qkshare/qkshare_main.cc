// qkshare: checks from two workstations at once whether a share carries the suite's locks and
// keeps the workstations' views in step.
//   qkshare DIR [--seconds N]
// Run it on two (or more) workstations at the same time, each on its own mount of the same
// directory. Exit status 0 when another workstation was met and nothing was wrong, 1 when the
// share is unfit, 2 when no other workstation took turns meanwhile, 64 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/console/cli_convention.h"
#include "core/records/error_sink.h"
#include "core/records/share_probe.h"
#include "tools/qkshare/share_trial.h"

namespace qkshare {
namespace {

constexpr const char* kUsage =
    "usage: qkshare DIR [--seconds N]\n"
    "  checks whether the share that holds DIR carries locks between workstations and keeps\n"
    "  their views in step: run it on two workstations at once, each on its mount of DIR\n"
    "  (it writes QKSHARE.DTA and QKSHARE.LCK there; remove them afterwards)\n"
    "  --seconds N  how long to take turns (default 10)\n"
    "  --help, -h   show this usage\n"
    "  --version    show the version\n"
    "exit status: 0 fit, 1 unfit, 2 no other workstation met, 64 bad command line\n";

std::string workstationId() {
  char host[64] = {};
  ::gethostname(host, sizeof host - 1);
  return std::string(host) + ":" + std::to_string(::getpid());
}

int run(const std::vector<std::string>& args) {
  std::string dir;
  double seconds = 10;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seconds" && i + 1 < args.size()) {
      char* end = nullptr;
      seconds = std::strtod(args[++i].c_str(), &end);
      if (*end != '\0' || !(seconds > 0 && seconds <= 3600)) {
        return console::refuseCommandLine("qkshare", "--seconds takes 1 to 3600", std::cerr);
      }
    } else if (console::isOption(args[i]) || !dir.empty()) {
      return console::refuseCommandLine("qkshare", "unexpected argument " + args[i], std::cerr);
    } else {
      dir = args[i];
    }
  }
  if (dir.empty()) return console::refuseCommandLine("qkshare", "no directory given", std::cerr);
  if (dir.back() != '/') dir += '/';
  const std::string id = workstationId();
  const std::string probe = records::shareProblem(dir);
  std::printf("workstation %s on %s for %.0f s\n", id.c_str(), dir.c_str(), seconds);
  std::printf("mount: %s\n", probe.empty() ? "nothing known against it" : probe.c_str());
  std::fflush(stdout);
  TrialResult r;
  try {
    r = runTrial(dir, id, seconds);
  } catch (const records::IoError& error) {
    std::printf("the trial stopped: %s\n", error.what());
    return 1;
  }
  std::printf("%d turns; %d entries of other workstations met\n", r.turns, r.othersSeen);
  const bool met = r.othersSeen > 0;
  // A marker read late looks like two workstations inside the lock at once.
  const std::string lockWord =
      r.viewProblem.empty() ? "NOT CARRIED: " : "CANNOT BE TOLD (VIEWS OUT OF STEP): ";
  std::printf("locks: %s\n", !r.lockProblem.empty() ? (lockWord + r.lockProblem).c_str()
                             : met                  ? "carried"
                                                    : "not tried (no other workstation)");
  std::printf("views: %s\n", !r.viewProblem.empty() ? ("NOT IN STEP: " + r.viewProblem).c_str()
                             : met                  ? "in step"
                                                    : "not tried (no other workstation)");
  const bool unfit = !probe.empty() || !r.lockProblem.empty() || !r.viewProblem.empty();
  std::printf("%s\n", unfit ? "THE SHARE IS UNFIT FOR SEVERAL WORKSTATIONS"
                      : met ? "the share is fit for several workstations"
                            : "start qkshare on a second workstation at the same time");
  return unfit ? 1 : met ? 0 : 2;
}

}  // namespace
}  // namespace qkshare

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (console::answerHelpOrVersion(args, "qkshare", qkshare::kUsage, std::cout)) return 0;
  return qkshare::run(args);
}
