// Saving a cost (lock, re-read of the counts and the client, append with two description lines,
// chain link, counts, verification entry) on network types 0 and 1, against the raw record reads
// and writes the save needs, measured in the same run. Prints ratios.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_saves.h"
#include "core/records/cost_transaction.h"
#include "core/records/file_catalogue.h"

namespace {

// An expense of 15.00.
std::array<uint8_t, records::kCostTransactionSize> benchCost() {
  std::array<uint8_t, records::kCostTransactionSize> cost{};
  records::blankFill(cost);
  records::CostTransactionView view(cost);
  view.setTransDate("061526");
  view.setTcode("  1");
  view.setTransType('0');
  view.setAmount(1500);
  view.setHoldStatus('P');
  view.setStatementNumberText("0000");
  view.setCostKind('E');
  view.setEnteredAmount(0);
  return cost;
}

}  // namespace

int main() {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("bench_cost_" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(root);
  using feebench::freshOffice;
  const auto kind = records::TransactionKind::kCost;
  const int kSaves0 = 3000, kSaves1 = 300;
  const double save0 =
      feebench::timeSaves(freshOffice(root, "save0"), kind, 0, kSaves0, benchCost());
  const double raw0 = feebench::timeRawWrites(freshOffice(root, "raw0"), records::kCostRecordLength,
                                              kSaves0, false);
  const double save1 =
      feebench::timeSaves(freshOffice(root, "save1"), kind, 1, kSaves1, benchCost());
  const double raw1 =
      feebench::timeRawWrites(freshOffice(root, "raw1"), records::kCostRecordLength, kSaves1, true);
  std::printf("cost save, network 0: %.1f us per cost, raw writes %.1f us: ratio %.2f\n",
              save0 * 1e6, raw0 * 1e6, save0 / raw0);
  std::printf(
      "cost save, network 1: %.1f us per cost, raw writes with fdatasync %.1f us: ratio %.2f\n",
      save1 * 1e6, raw1 * 1e6, save1 / raw1);
  const uint64_t saved =
      std::filesystem::file_size(root + "/save0/" + std::string(records::kCostFileName)) /
      records::kCostRecordLength;
  std::filesystem::remove_all(root);
  return saved == static_cast<uint64_t>(kSaves0) ? 0 : 1;
}
