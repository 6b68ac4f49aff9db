// QXREORG without purge on offices made by qkseed (per client 20 fees, 10 costs and 5 ledger
// records; 10 000 and 100 000 clients), against a copy of the same data directory (cp -r, then
// sync) in the same run. Each round reorganizes a fresh copy of the seeded office in a child
// process; program and copy are each the best of several rounds. Prints the ratio per size, how
// both grow, and the peak resident size of the reorganization.
// Usage: bench_reorg [--clients N ...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"

namespace {

using benchsupport::shell;

struct Result {
  uint64_t clients = 0;
  double copy = 0;
  double reorg = 0;
  long peakKb = 0;
};

Result measure(const std::string& root, uint64_t clients) {
  const std::string bin = BUILD_BIN_DIR;
  const std::string seeded = root + "/seeded";
  const std::string office = root + "/office";
  benchsupport::seedOffice(bin, seeded, clients);
  const std::string keys = root + "/reorg.keys";
  std::ofstream(keys) << "N{ENTER}Y{ENTER}OK{ENTER}";
  const int rounds = clients > 20000 ? 3 : 5;
  Result r;
  r.clients = clients;
  r.copy = benchsupport::bestOfPrepared(
      rounds, [&] { shell("rm -rf " + office + " && sync"); },
      [&] { shell("cp -r " + seeded + " " + office + " && sync"); });
  r.reorg = 1e9;
  for (int i = 0; i < rounds; ++i) {
    shell("rm -rf " + office + " && cp -r " + seeded + " " + office + " && sync");
    const benchsupport::ChildRun run = benchsupport::runChild(
        {bin + "/QXREORG", "--data", office + "/", "--keys", keys, "--headless", "--no-chain"});
    if (run.status != 0) {
      std::fprintf(stderr, "bench_reorg: QXREORG ended with %d\n", run.status);
      std::exit(1);
    }
    r.reorg = std::min(r.reorg, run.seconds);
    r.peakKb = std::max(r.peakKb, run.peakKb);
  }
  shell("rm -rf " + seeded + " " + office);
  std::printf(
      "%8llu clients: cp -r + sync %6.3f s, reorganization %6.3f s, ratio %.2f (best of %d); "
      "peak resident %.1f MiB\n",
      static_cast<unsigned long long>(clients), r.copy, r.reorg, r.reorg / r.copy, rounds,
      static_cast<double>(r.peakKb) / 1024);
  std::fflush(stdout);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<uint64_t> sizes = benchsupport::clientSizes(argc, argv, "bench_reorg");
  const benchsupport::BenchDir root("bench_reorg");
  std::vector<Result> results;
  for (uint64_t n : sizes) results.push_back(measure(root.path(), n));
  for (size_t i = 1; i < results.size(); ++i) {
    const Result& a = results[i - 1];
    const Result& b = results[i];
    std::printf("from %llu to %llu clients: reorganization x%.1f, copy x%.1f\n",
                static_cast<unsigned long long>(a.clients),
                static_cast<unsigned long long>(b.clients), b.reorg / a.reorg, b.copy / a.copy);
  }
  return 0;
}
