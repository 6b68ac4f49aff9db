/*
 * Keeps a single transaction in record 1 of a file the caller has opened, passing it through that
 * file's record buffer.
 */
#include "core/records/scan_file.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/records/record_file.h"

namespace records {

bool readScan(RecordFile& scan) {
  if (scan.physicalCount() < 1) return false;
  scan.read(1);
  return true;
}

void writeScan(RecordFile& scan, std::span<const uint8_t> transaction) {
  // Checked before the copy, so a refused transaction changes neither buffer nor file.
  if (transaction.size() != scan.buffer().size()) {
    throw std::invalid_argument("scan file: a transaction of " +
                                std::to_string(transaction.size()) + " bytes");
  }
  std::copy(transaction.begin(), transaction.end(), scan.buffer().begin());
  scan.write(1);
}

}  // namespace records
