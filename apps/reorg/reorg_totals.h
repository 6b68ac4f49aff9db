// The counts of a reorganization run: per row of the statistics screen the old, deleted, error
// and new records, and over the run the bad, unmatched, kept billed and rejected records.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "apps/reorg/reorg_files.h"

namespace reorg {

struct RowCounts {
  uint64_t old = 0;
  uint64_t deleted = 0;
  uint64_t error = 0;
  uint64_t added = 0;  // the new count
};

struct ReorgTotals {
  std::array<RowCounts, kStatisticsRows + 1> rows{};  // rows 1 to 9; row 0 unused
  uint64_t bad = 0;
  uint64_t unmatched = 0;
  uint64_t keptBilled = 0;
  uint64_t feeLines = 0;   // description lines of the new fee file
  uint64_t costLines = 0;  // description lines of the new cost file
  uint64_t allocLines = 0;
  uint64_t tcodeLines = 0;
  uint64_t rejected = 0;
  uint64_t notes = 0;        // findings about kept records in the reject list
  std::string rejectFolder;  // where the reject folder went; empty when there is none

  RowCounts& row(int r) { return rows[static_cast<size_t>(r)]; }
};

}  // namespace reorg
