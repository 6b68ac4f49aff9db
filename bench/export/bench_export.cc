// bench_export: qkexport aging (every client's receivable balance, aged, as CSV) against qkcheck
// of the same office, both reading the whole office once, in the same run: a qkseed office of
// 100 000 clients (20 fees, 10 costs and 5 ledger records a client) in a directory of the
// benchmark's own, best of three each. Prints both times, the ratio and the peak memories.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClients = 100000;

bool ok(const benchsupport::ChildRun& r) {
  return r.status == 0;
}

}  // namespace

int main() {
  const fs::path bin = BUILD_BIN_DIR;
  const benchsupport::BenchDir root("bench_export");
  const fs::path dir = root.path();
  const fs::path office = dir / "office";
  const auto count = [](int per) { return std::to_string(kClients * per); };
  if (!ok(benchsupport::runChild({(bin / "qkseed").string(), "--out", office.string(), "--clients",
                                  count(1), "--fees", count(20), "--costs", count(10), "--ledger",
                                  count(5), "--quiet"}))) {
    std::fprintf(stderr, "bench_export: qkseed failed\n");
    return 1;
  }
  bool clean = true;
  long checkKb = 0, exportKb = 0;
  const double check = benchsupport::bestOf(3, [&] {
    const auto r = benchsupport::runChild({(bin / "qkcheck").string(), "--quiet", office.string()});
    clean &= ok(r);
    checkKb = std::max(checkKb, r.peakKb);
  });
  const double exported = benchsupport::bestOf(3, [&] {
    const auto r =
        benchsupport::runChild({(bin / "qkexport").string(), "aging", "--quiet", "--data",
                                office.string(), "--out", (dir / "aging.csv").string()});
    clean &= ok(r);
    exportKb = std::max(exportKb, r.peakKb);
  });
  const uintmax_t csvBytes = fs::file_size(dir / "aging.csv");
  if (!clean) {
    std::fprintf(stderr, "bench_export: qkcheck or qkexport failed on a seeded office\n");
    return 1;
  }
  std::printf(
      "qkexport aging, 100 000 clients (%ju bytes of CSV): %.3f s; qkcheck of the same office "
      "%.3f s; ratio %.2fx; peak memory %.1f MB against %.1f MB\n",
      csvBytes, exported, check, exported / check, exportKb / 1024.0, checkKb / 1024.0);
  return 0;
}
