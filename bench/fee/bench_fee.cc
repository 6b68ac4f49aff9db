// Saving a fee (lock, re-read of the counts and the client, append with two description lines,
// chain link, counts, verification entry) on network types 0 and 1, and a headless run of the
// fee entry adding 10 000 fees from one key script; each against the floor of the save's own
// writes (with the release's flushes on network type 1), replayed on files opened once, in the
// same run, best of several rounds each. Prints the figures, the calls a save makes and ratios.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/fee/fee_entry.h"
#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "bench_office.h"
#include "bench_saves.h"
#include "core/console/program_harness.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"

namespace {

constexpr int kRounds = 5;

std::string feeKeys(int fees) {
  const std::string one = feebench::addFeeKeys(feebench::kFirstClient);
  std::string keys;
  keys.reserve(one.size() * fees + 16);
  for (int i = 0; i < fees; ++i) keys += one;
  // The 10 000th entry fills the verification list: the run ends by itself and asks for "OK".
  return keys + "OK{ENTER}";
}

}  // namespace

int main() {
  const benchsupport::BenchDir root("bench_fee");
  const auto fee = feebench::benchFee();
  const auto kind = records::TransactionKind::kFee;
  const feebench::SaveFigures save0 =
      feebench::measureSaves(root.path(), kind, 0, 3000, fee, kRounds);
  const feebench::SaveFigures save1 =
      feebench::measureSaves(root.path(), kind, 1, 300, fee, kRounds);
  feebench::printSaveFigures("fee save, network 0", save0);
  feebench::printSaveFigures("fee save, network 1", save1);

  // The whole entry, headless, against the floor of its saves' writes.
  const int kFees = 10000;
  const std::string keys = feeKeys(kFees);
  console::HarnessResult result;
  uint64_t saved = 0;
  std::string dir;
  const double run = benchsupport::bestOfPrepared(
      3, [&] { dir = feebench::freshOffice(root.path(), "headless"); },
      [&] {
        console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
        values.setText(5, "061526");
        result = console::runInHarness(fee::runFeeEntry, values, keys);
      });
  saved = std::filesystem::file_size(dir + std::string(records::kFeeFileName)) /
          records::kFeeRecordLength;
  std::printf(
      "headless run: %llu fees, %.0f fees/s; the saves' own writes %.0f fees/s: ratio %.2f\n",
      static_cast<unsigned long long>(saved), saved / run, 1 / save0.floor,
      run / (save0.floor * kFees));
  return saved == static_cast<uint64_t>(kFees) && result.end.program == "qxverwrt" ? 0 : 1;
}
