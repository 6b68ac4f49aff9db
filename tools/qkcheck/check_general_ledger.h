// The integrity check of the general-ledger product's files in a directory, when they are
// there: the journal line count and the verification entries against their files, the account
// key in order and in agreement with the account master, a booking a stop broke off, a
// station's transaction not booked yet, and on request that every balance is exactly what the
// journal's lines posted (true of a ledger that began with zero balances, as qkseed makes it).
#pragma once

#include <string>
#include <vector>

namespace qkcheck {

// Appends the findings for the stations' pending bookings in dir and for the ledger files of
// dir (none when dir holds no zjtrans.key).
void checkGeneralLedger(const std::string& dir, bool balancesFromJournal,
                        std::vector<std::string>& findings);

}  // namespace qkcheck
