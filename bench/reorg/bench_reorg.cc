// The reorganization without purge on large offices made by qkseed (per client 20 fees, 10 costs
// and 5 ledger records), against a copy of the same data directory (cp -r, then sync) in the
// same run; prints the time ratio per size, how it grows, and the peak memory of the process.
// Usage: bench_reorg [--clients N ...] (default 10000 and 100000).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/reorg/reorganize.h"

namespace {

double seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a shell command; aborts the benchmark when it fails.
void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "bench_reorg: failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// The folder of qkseed: beside the benchmark, or the build tree's bin/ when the benchmark lies
// in test-bin/.
std::string binDir(const char* argv0) {
  const std::filesystem::path here = std::filesystem::absolute(argv0).parent_path();
  if (std::filesystem::exists(here / "qkseed")) return here.string();
  return (here.parent_path() / "bin").string();
}

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Result {
  uint64_t clients;
  double copy;
  double reorg;
};

Result measure(const std::string& bin, const std::string& root, uint64_t clients) {
  const std::string office = root + "/office" + std::to_string(clients);
  const std::string copy = office + ".copy";
  shell(bin + "/qkseed --out " + office + " --clients " + std::to_string(clients) + " --fees " +
        std::to_string(20 * clients) + " --costs " + std::to_string(10 * clients) + " --ledger " +
        std::to_string(5 * clients) + " --seed 7 > /dev/null");
  shell("sync");
  auto start = std::chrono::steady_clock::now();
  shell("cp -r " + office + " " + copy + " && sync");
  const double copySeconds = seconds(start);
  std::filesystem::remove_all(copy);
  shell("sync");
  reorg::ReorgRequest request;
  request.dataPath = office;
  request.stationSuffix = "01";
  request.stamp = "bench";
  reorg::SilentProgress quiet;
  start = std::chrono::steady_clock::now();
  const reorg::ReorgTotals totals = reorg::reorganize(request, quiet);
  const double reorgSeconds = seconds(start);
  std::filesystem::remove_all(office);
  std::printf(
      "%8llu clients, %9llu fees: cp -r + sync %6.2f s, reorganization %6.2f s, ratio %.2f\n",
      static_cast<unsigned long long>(clients),
      static_cast<unsigned long long>(totals.rows[reorg::kFeeFile].added), copySeconds,
      reorgSeconds, reorgSeconds / copySeconds);
  std::fflush(stdout);
  return {clients, copySeconds, reorgSeconds};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint64_t> sizes;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--clients")
      sizes.push_back(std::strtoull(argv[i + 1], nullptr, 10));
  }
  if (sizes.empty()) sizes = {10000, 100000};
  char pattern[] = "/tmp/bench_reorg_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string bin = binDir(argv[0]);
  std::vector<Result> results;
  for (uint64_t n : sizes) results.push_back(measure(bin, pattern, n));
  if (results.size() >= 2) {
    const Result& a = results.front();
    const Result& b = results.back();
    std::printf("growth from %llu to %llu clients: reorganization x%.1f, copy x%.1f\n",
                static_cast<unsigned long long>(a.clients),
                static_cast<unsigned long long>(b.clients), b.reorg / a.reorg, b.copy / a.copy);
  }
  std::printf("peak memory of the process: %.1f MiB\n", static_cast<double>(peakKiB()) / 1024);
  std::filesystem::remove_all(pattern);
  return 0;
}
