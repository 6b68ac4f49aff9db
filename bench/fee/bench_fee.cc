// Saving a fee (lock, re-read of the counts and the client, append with two description lines,
// chain link, counts, verification entry) on network types 0 and 1, and a headless run of the
// fee entry adding 10 000 fees from one key script; each against the raw record reads and writes
// the save needs, measured in the same run. Prints ratios.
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
#include "bench_office.h"
#include "bench_saves.h"
#include "core/console/program_harness.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"

namespace {

using feebench::freshOffice;
using feebench::seconds;
using feebench::timeRawWrites;

double timeSaves(const std::string& dir, int mode, int count) {
  return feebench::timeSaves(dir, records::TransactionKind::kFee, mode, count,
                             feebench::benchFee());
}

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
  const std::string root =
      (std::filesystem::temp_directory_path() / ("bench_fee_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(root);

  const int kSaves0 = 3000, kSaves1 = 300;
  double save0 = timeSaves(freshOffice(root, "save0"), 0, kSaves0);
  double raw0 = timeRawWrites(freshOffice(root, "raw0"), records::kFeeRecordLength, kSaves0, false);
  double save1 = timeSaves(freshOffice(root, "save1"), 1, kSaves1);
  double raw1 = timeRawWrites(freshOffice(root, "raw1"), records::kFeeRecordLength, kSaves1, true);
  std::printf("save, network 0: %.1f us per fee, raw writes %.1f us: ratio %.2f\n", save0 * 1e6,
              raw0 * 1e6, save0 / raw0);
  std::printf("save, network 1: %.1f us per fee, raw writes with fdatasync %.1f us: ratio %.2f\n",
              save1 * 1e6, raw1 * 1e6, save1 / raw1);

  const int kFees = 10000;
  const std::string dir = freshOffice(root, "headless");
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
  values.setText(5, "061526");
  const std::string keys = feeKeys(kFees);
  console::HarnessResult result;
  double run = seconds([&] { result = console::runInHarness(fee::runFeeEntry, values, keys); });
  double raw = timeRawWrites(freshOffice(root, "rawrun"), records::kFeeRecordLength, kFees, false);
  const uint64_t saved = std::filesystem::file_size(dir + std::string(records::kFeeFileName)) /
                         records::kFeeRecordLength;
  std::printf(
      "headless run: %llu fees in %.2f s, %.0f fees/s; raw writes %.0f fees/s: ratio %.2f\n",
      static_cast<unsigned long long>(saved), run, saved / run, 1 / raw, run / (raw * kFees));
  std::filesystem::remove_all(root);
  return saved == static_cast<uint64_t>(kFees) && result.end.program == "qxverwrt" ? 0 : 1;
}
