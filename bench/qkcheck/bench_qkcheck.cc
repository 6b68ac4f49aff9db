// bench_qkcheck: qkcheck over offices of qkseed at 10 000 and 100 000 clients (20 fees, 10 costs
// and 5 ledger records a client), each timed against a warm sequential read of the same files
// (1 MiB reads, the files already in the page cache) in the same run, best of nine rounds each
// (the machine is shared: the best round is the one least disturbed). Prints the ratios, the
// growth from the small office to the large one and qkcheck's peak memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "tools/common/progress.h"

namespace {

namespace fs = std::filesystem;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Reads every file of dir from front to back; returns the bytes read.
uint64_t readAll(const fs::path& dir) {
  std::vector<char> block(1 << 20);
  uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const int fd = ::open(entry.path().c_str(), O_RDONLY);
    if (fd < 0) continue;
    for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += uint64_t(n);
    ::close(fd);
  }
  return total;
}

constexpr int kRounds = 9;

template <class F>
double bestOfRounds(F f) {
  double best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, seconds(start));
  }
  return best;
}

struct Measure {
  double check = 0;
  double read = 0;
  long rssKb = 0;
  uint64_t bytes = 0;
};

bool measure(const fs::path& bin, const fs::path& dir, uint64_t clients, Measure& m) {
  fs::remove_all(dir);
  const auto count = [&](uint64_t per) { return std::to_string(clients * per); };
  if (benchsupport::runChild({(bin / "qkseed").string(), "--out", dir.string(), "--clients",
                              count(1), "--fees", count(20), "--costs", count(10), "--ledger",
                              count(5)})
          .status != 0) {
    std::fprintf(stderr, "bench_qkcheck: qkseed failed\n");
    return false;
  }
  m.bytes = readAll(dir);
  m.read = bestOfRounds([&] { readAll(dir); });
  bool clean = true;
  m.check = bestOfRounds([&] {
    const benchsupport::ChildRun r =
        benchsupport::runChild({(bin / "qkcheck").string(), "--quiet", dir.string()});
    clean &= r.status == 0;
    m.rssKb = std::max(m.rssKb, r.peakKb);
  });
  fs::remove_all(dir);
  if (!clean) std::fprintf(stderr, "bench_qkcheck: qkcheck found faults in a seeded office\n");
  return clean;
}

}  // namespace

int main() {
  const fs::path bin = BUILD_BIN_DIR;
  const benchsupport::BenchDir root("bench_qkcheck");
  const fs::path dir = fs::path(root.path()) / "office";
  Measure small, large;
  if (!measure(bin, dir, 10000, small) || !measure(bin, dir, 100000, large)) return 1;
  for (const auto& [clients, m] : {std::pair{10000, small}, std::pair{100000, large}}) {
    std::printf(
        "qkcheck, %s clients, %s bytes: %.3f s, warm read %.3f s, ratio %.1fx, "
        "peak memory %.1f MB\n",
        tools::grouped(clients).c_str(), tools::grouped(m.bytes).c_str(), m.check, m.read,
        m.check / m.read, m.rssKb / 1024.0);
  }
  std::printf("qkcheck at 100 000 against 10 000 clients: %.1fx the time for %.1fx the data\n",
              large.check / small.check, double(large.bytes) / double(small.bytes));
  return 0;
}
