// QXWIPD, every client to a file, over offices of qkseed (10 000 and 100 000 clients with 20
// fees, 10 costs and 5 ledger records a client, --seed 7), as the stations leave them and again
// after QXREORG, against a warm sequential read of the files the report walks plus the writing of
// the report's bytes in 64 KiB writes, in the same run. Report and floor are each the best of
// several rounds; each report runs in a child process, so that its peak memory is its own.
// Prints the ratios, the peaks and how the time grows with the number of clients.
//   bench_wipd [--clients N ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/wipd/wip_program.h"
#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "core/console/handover_values.h"
#include "core/console/program_harness.h"
#include "core/records/record_file.h"

namespace {

namespace fs = std::filesystem;

// The files the report walks.
const std::vector<std::string> kWalked = {
    "qkclient.dta", "qkclient.key", "qkname.key",  "qkfee.dta",    "qkfdesc1.dta", "qkexp.dta",
    "qkedesc1.dta", "qkledger.dta", "qktcode.dta", "qktcdesc.dta", "qkempl.dta",   "qkcat.dta"};

// A report of every client to REPORT01.TXT with form feeds, every other answer as offered.
const char* kKeys =
    "s{ENTER}{ENTER}y{ENTER}n{ENTER}y{ENTER}{ENTER}n{ENTER}"
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}y{ENTER}{ENTER}n{ENTER}";

// Reads the walked files once from start to end in 64 KiB reads and writes outputBytes in
// 64 KiB writes; returns the bytes read.
uint64_t sequentialBaseline(const std::string& dir, uint64_t outputBytes) {
  std::vector<char> block(64 * 1024);
  uint64_t read = 0;
  for (const std::string& name : kWalked) {
    std::ifstream in(dir + name, std::ios::binary);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
      read += static_cast<uint64_t>(in.gcount());
    }
  }
  std::ofstream out(dir + "baseline.out", std::ios::binary);
  for (uint64_t left = outputBytes; left > 0;) {
    const uint64_t part = std::min<uint64_t>(left, block.size());
    out.write(block.data(), static_cast<std::streamsize>(part));
    left -= part;
  }
  out.close();
  fs::remove(dir + "baseline.out");
  return read;
}

struct ReportRun {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

// The report in a child process: its time and its peak resident memory.
ReportRun runReport(const std::string& dir) {
  ReportRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const console::HarnessResult r = console::runInHarness(
        wipd::runWipReport, console::HandoverValues::standaloneDefaults(dir), kKeys);
    _exit(r.keysRanOut || r.end.exitStatus != 0 ? 1 : 0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The best of rounds reports and of rounds floors over dir; returns the report's best time.
double measure(const std::string& dir, uint64_t clients, const char* office, int rounds) {
  sequentialBaseline(dir, 0);  // warm the page cache
  ReportRun best;
  best.seconds = 1e9;
  for (int i = 0; i < rounds; ++i) {
    const ReportRun run = runReport(dir);
    if (!run.ok) {
      std::fprintf(stderr, "bench_wipd: the report failed\n");
      std::exit(1);
    }
    if (run.seconds < best.seconds) best = run;
  }
  const uint64_t output = fs::file_size(records::resolveFileName(dir + "report01.txt"));
  uint64_t read = 0;
  const double floor =
      benchsupport::bestOf(rounds, [&] { read = sequentialBaseline(dir, output); });
  std::printf(
      "%7llu clients, %s: report %.3f s, floor %.3f s (%llu MB read, %llu MB written): "
      "ratio %.2f (best of %d); peak resident %ld MiB, of it at most %llu MiB the walked "
      "files' pages, mapped read-only\n",
      static_cast<unsigned long long>(clients), office, best.seconds, floor,
      static_cast<unsigned long long>(read >> 20), static_cast<unsigned long long>(output >> 20),
      best.seconds / floor, rounds, best.peakKb / 1024,
      static_cast<unsigned long long>(read >> 20));
  std::fflush(stdout);
  return best.seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<uint64_t> sizes = benchsupport::clientSizes(argc, argv, "bench_wipd");
  const std::string bin = BUILD_BIN_DIR;
  const benchsupport::BenchDir root("bench_wipd");
  std::vector<double> times;
  for (uint64_t clients : sizes) {
    const std::string dir = root.path() + "/office" + std::to_string(clients) + "/";
    const auto count = [&](uint64_t per) { return std::to_string(per * clients); };
    benchsupport::shell(bin + "/qkseed --quiet --out " + dir + " --clients " + count(1) +
                        " --fees " + count(20) + " --costs " + count(10) + " --ledger " + count(5) +
                        " --seed 7");
    const int rounds = clients > 20000 ? 3 : 5;
    times.push_back(measure(dir, clients, "as the stations leave it", rounds));
    std::ofstream(root.path() + "/reorg.keys") << "N{ENTER}Y{ENTER}OK{ENTER}";
    benchsupport::shell(bin + "/QXREORG --data " + dir + " --keys " + root.path() +
                        "/reorg.keys --headless --no-chain > /dev/null");
    measure(dir, clients, "reorganized", rounds);
    fs::remove_all(dir);
  }
  for (size_t i = 1; i < times.size(); ++i) {
    std::printf("time grows %.2fx from %llu to %llu clients\n", times[i] / times[i - 1],
                static_cast<unsigned long long>(sizes[i - 1]),
                static_cast<unsigned long long>(sizes[i]));
  }
  return 0;
}
