// QXWIPD to a file over offices of qkseed (10 000 and 100 000 clients with 20 fees, 10 costs
// and 5 ledger records a client), against one warm sequential read of the files the report
// walks plus the writing of the report's bytes, measured in the same run. Each report runs in a
// child process, so that its peak memory is its own. Prints the ratios, the peaks and how the
// time grows with the number of clients.
//   bench_wipd [--clients N ...] [--dir DIR]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "apps/wipd/wip_program.h"
#include "core/console/handover_values.h"
#include "core/console/program_harness.h"
#include "core/records/record_file.h"

namespace {

namespace fs = std::filesystem;

// The files the report walks, and the sizes read.
const std::vector<std::string> kWalked = {
    "qkclient.dta", "qkclient.key", "qkname.key",  "qkfee.dta",    "qkfdesc1.dta", "qkexp.dta",
    "qkedesc1.dta", "qkledger.dta", "qktcode.dta", "qktcdesc.dta", "qkempl.dta",   "qkcat.dta"};

// A report of every client to REPORT01.TXT with form feeds, every other answer as offered.
const char* kKeys =
    "s{ENTER}{ENTER}y{ENTER}n{ENTER}y{ENTER}{ENTER}n{ENTER}"
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}y{ENTER}{ENTER}n{ENTER}";

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string reportPath(const std::string& dir) {
  return records::resolveFileName(dir + "report01.txt");
}

// Reads the walked files once from start to end in 64 KiB reads and writes bytes of output in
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

bool seed(const std::string& qkseed, const std::string& dir, uint64_t clients) {
  fs::remove_all(dir);
  const std::string command = qkseed + " --out " + dir + " --clients " + std::to_string(clients) +
                              " --fees " + std::to_string(20 * clients) + " --costs " +
                              std::to_string(10 * clients) + " --ledger " +
                              std::to_string(5 * clients) + " > /dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint64_t> sizes;
  std::string root = (fs::temp_directory_path() / "bench_wipd").string();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--clients" && i + 1 < argc) {
      sizes.push_back(std::strtoull(argv[++i], nullptr, 10));
    } else if (arg == "--dir" && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_wipd [--clients N ...] [--dir DIR]\n");
      return 64;
    }
  }
  if (sizes.empty()) sizes = {10000, 100000};
  const std::string qkseed = std::string(BUILD_BIN_DIR) + "/qkseed";
  std::vector<double> times;
  for (uint64_t clients : sizes) {
    const std::string dir = root + "/office" + std::to_string(clients) + "/";
    if (!seed(qkseed, dir, clients)) {
      std::fprintf(stderr, "bench_wipd: qkseed failed for %llu clients\n",
                   static_cast<unsigned long long>(clients));
      return 1;
    }
    sequentialBaseline(dir, 0);  // warm the page cache
    const ReportRun report = runReport(dir);
    if (!report.ok) {
      std::fprintf(stderr, "bench_wipd: the report failed\n");
      return 1;
    }
    const uint64_t output = fs::file_size(reportPath(dir));
    uint64_t read = 0;
    double baseline = 1e9;
    for (int k = 0; k < 3; ++k) {
      baseline = std::min(baseline, seconds([&] { read = sequentialBaseline(dir, output); }));
    }
    std::printf(
        "%7llu clients: report %.3f s, baseline %.3f s (%llu MB read, %llu MB written): "
        "ratio %.2f; peak %ld KB\n",
        static_cast<unsigned long long>(clients), report.seconds, baseline,
        static_cast<unsigned long long>(read >> 20), static_cast<unsigned long long>(output >> 20),
        report.seconds / baseline, report.peakKb);
    times.push_back(report.seconds);
    fs::remove_all(dir);
  }
  for (size_t i = 1; i < times.size(); ++i) {
    std::printf("time grows %.2fx from %llu to %llu clients\n", times[i] / times[i - 1],
                static_cast<unsigned long long>(sizes[i - 1]),
                static_cast<unsigned long long>(sizes[i]));
  }
  return 0;
}
