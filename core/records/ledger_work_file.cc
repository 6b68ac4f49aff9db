/*
 * Stores a set of ledger copies in a work file and reads them back, with the count in record 1
 * marking where the set ends. Older records beyond that count are ignored.
 */
#include "core/records/ledger_work_file.h"

#include <algorithm>

#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace records {

std::string ledgerWorkFileName(std::string_view stationSuffix) {
  return stationFileName(kStationLedgerPrefix, stationSuffix, ".dta");
}

void writeLedgerWork(RecordFile& work, std::span<const LedgerRecord> copies) {
  // The count record and the copies lie together: one write puts them all in place.
  std::vector<uint8_t> bytes((copies.size() + 1) * kLedgerLength);
  const std::span<uint8_t> header = std::span<uint8_t>(bytes).first(kLedgerLength);
  blankFill(header);
  storeNumber(header, kHeaderCountOffset, kLedgerCountWidth, static_cast<double>(copies.size()));
  for (size_t i = 0; i < copies.size(); ++i) {
    // Copy i becomes record i + 2: two copies make 702 bytes, with the copies at 234 and 468.
    copies[i].copyTo(std::span<uint8_t>(bytes).subspan((i + 1) * kLedgerLength, kLedgerLength));
  }
  work.writeRecords(1, bytes);
  std::copy(header.begin(), header.end(), work.buffer().begin());  // as a count write leaves it
}

std::vector<LedgerRecord> readLedgerWork(RecordFile& work) {
  // Caps the count at the data records present: a count of 5 in a 4-record file gives 3. The zero
  // test keeps the unsigned subtraction from wrapping.
  const uint64_t count = std::min(readHeaderCount(work, kLedgerCountWidth),
                                  work.physicalCount() > 0 ? work.physicalCount() - 1 : 0);
  std::vector<LedgerRecord> copies;
  copies.reserve(count);
  for (uint64_t n = 2; n <= count + 1; ++n) copies.push_back(readLedger(work, n));
  return copies;
}

}  // namespace records
