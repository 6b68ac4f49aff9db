// The integrity check of a data directory: counts against file sizes, key order and agreement
// of the keys with the client records, the number and name chains, every fee, cost and ledger
// chain and every description chain, and the general-ledger files (check_general_ledger.h). Each
// finding is one line of text; damaged input of any kind gives findings, never a crash or a hang.
#pragma once

#include <string>
#include <vector>

namespace qkcheck {

// The findings for the data directory dir, in the order the checks run; empty when it is sound.
// The general-ledger files there are checked too; journalBalances: also that their balances are
// what the journal's lines posted.
std::vector<std::string> checkDirectory(const std::string& dir, bool journalBalances = false);

}  // namespace qkcheck
