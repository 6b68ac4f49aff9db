// The disk-space estimate of a reorganization run, from the counts the office keeps: per family
// of files the new files, their side files, the sort file, whose entries carry the whole record,
// and the sort file of the side lines (description and allocation lines); for the clients also
// the name sort and the name key, and the billing addresses with their sort. All families are
// built before any is put in place, so the run needs their sum, plus 102 400 bytes to spare.
#pragma once

#include <cstdint>
#include <string>

namespace reorg {

struct OfficeCounts {
  uint64_t clients = 0;     // C, qkclient.key offset 8
  uint64_t fees = 0;        // F, offset 16
  uint64_t feeLines = 0;    // FD, offset 24
  uint64_t costs = 0;       // E, offset 32
  uint64_t costLines = 0;   // ED, offset 40
  uint64_t receipts = 0;    // P, record 1 of qkpymt.dta
  uint64_t ledger = 0;      // L, record 1 of qkledger.dta
  uint64_t billTo = 0;      // record 1 of qkbillto.dta
  uint64_t allocLines = 0;  // record 1 of qkpymalc.dta
};

struct SpaceNeed {
  uint64_t fees = 0;
  uint64_t costs = 0;
  uint64_t clients = 0;
  uint64_t ledger = 0;
  uint64_t receipts = 0;
  uint64_t needed = 0;
};

inline constexpr uint64_t kSpareBytes = 102400;

SpaceNeed spaceNeeded(const OfficeCounts& counts);

// The counts of the office in dataPath (files missing or empty count 0).
OfficeCounts readOfficeCounts(const std::string& dataPath);

}  // namespace reorg
