/*
 * Stores one client's ledger copies in a station's work file and loads them back, with record 1
 * holding the count.
 */
#include "core/records/ledger_work_file.h"

#include <algorithm>

#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace records {

std::string ledgerWorkFileName(std::string_view stationSuffix) {
  return stationFileName(kStationLedgerPrefix, stationSuffix, ".dta");
}

void writeLedgerWork(RecordFile& work, std::span<const LedgerRecord> copies) {
  std::vector<uint8_t> bytes(copies.size() * kLedgerLength);
  for (size_t i = 0; i < copies.size(); ++i) {
    copies[i].copyTo(std::span<uint8_t>(bytes).subspan(i * kLedgerLength, kLedgerLength));
  }
  work.writeRecords(2, bytes);
  writeHeaderCount(work, copies.size(), kLedgerCountWidth);
}

std::vector<LedgerRecord> readLedgerWork(RecordFile& work) {
  // The smaller of the stored count and the records present after record 1 is used: a count of 5
  // in a file of 4 records gives 3 copies. The test for an empty file keeps the unsigned
  // subtraction from wrapping.
  const uint64_t count = std::min(readHeaderCount(work, kLedgerCountWidth),
                                  work.physicalCount() > 0 ? work.physicalCount() - 1 : 0);
  std::vector<LedgerRecord> copies;
  copies.reserve(count);
  for (uint64_t n = 2; n <= count + 1; ++n) copies.push_back(readLedger(work, n));
  return copies;
}

}  // namespace records
