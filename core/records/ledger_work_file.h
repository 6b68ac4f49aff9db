// The station's work ledger file (qkledgNN.dta, 234 bytes, the ledger's layout): the copies of one
// client's open ledger records that the receivable balance works on. The copies are records 2 on;
// record 1 carries their count as number text. Each calculation replaces the copies.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/ledger_record.h"

namespace records {

class RecordFile;

// "qkledg" + the station suffix + ".dta", without directory.
std::string ledgerWorkFileName(std::string_view stationSuffix);

// Writes copies as records 2 to copies.size() + 1 and their count into record 1. Records beyond
// them, left by an earlier calculation, are no longer counted.
void writeLedgerWork(RecordFile& work, std::span<const LedgerRecord> copies);

// The copies counted in record 1, in record order.
std::vector<LedgerRecord> readLedgerWork(RecordFile& work);

}  // namespace records
