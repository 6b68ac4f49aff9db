// The integrity check of a data directory: counts against file sizes, key order and agreement
// of the keys with the client records, the number and name chains, every fee, cost and ledger
// chain and every description chain, the field faults of single records, then the files beside
// them (check_side_files.h). Each file is read once from front to back; the chains are checked
// from the few bytes a record that they need. Each finding is one line of text; damaged input of
// any kind gives findings, never a crash or a hang.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/progress.h"

namespace qkcheck {

struct CheckResult {
  std::vector<std::string> findings;  // in the order the checks run; empty when sound
  uint64_t files = 0;                 // the data files found and read
  uint64_t records = 0;               // the records those files hold
};

// Checks the data directory dir, showing the progress of each file on progress; the
// general-ledger files there too (check_general_ledger.h), with journalBalances also their
// balances against the journal's lines.
CheckResult checkDirectory(const std::string& dir, tools::Progress& progress,
                           bool journalBalances = false);
// The findings for dir, with no progress shown.
std::vector<std::string> checkDirectory(const std::string& dir);

}  // namespace qkcheck
