// Saving a cost (lock, re-read of the counts and the client, append with two description lines,
// chain link, counts, verification entry) on network types 0 and 1, against
// the floor of the save's own writes (with the release's flushes on network type 1), in the
// same run, best of several rounds each. Prints the figures, the calls a save makes and ratios.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/bench_dir.h"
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
  const benchsupport::BenchDir root("bench_cost");
  const auto kind = records::TransactionKind::kCost;
  const auto cost = benchCost();
  const feebench::SaveFigures save0 = feebench::measureSaves(root.path(), kind, 0, 3000, cost, 5);
  const feebench::SaveFigures save1 = feebench::measureSaves(root.path(), kind, 1, 300, cost, 5);
  feebench::printSaveFigures("cost save, network 0", save0);
  feebench::printSaveFigures("cost save, network 1", save1);
  const uint64_t saved =
      std::filesystem::file_size(root.path() + "/saves/" + std::string(records::kCostFileName)) /
      records::kCostRecordLength;
  return saved == 300 ? 0 : 1;
}
