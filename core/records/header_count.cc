/*
 * Reads and writes the entry count that a file keeps in its own record 1, with or without a check
 * against the file's size.
 */
#include "core/records/header_count.h"

#include "core/records/chain_walk.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace records {

uint64_t readHeaderCountAsStored(RecordFile& file, size_t width) {
  if (file.physicalCount() < 1) return 0;
  file.read(1);
  const double n = getNumber(file.buffer(), kHeaderCountOffset, width);
  return n > 0 ? static_cast<uint64_t>(n) : 0;
}

uint64_t readHeaderCount(RecordFile& file, size_t width) {
  const uint64_t count = readHeaderCountAsStored(file, width);
  if (file.physicalCount() >= 1) {
    // The header takes one record itself, so a file of 10 records holds at most 9 entries.
    checkCount(count, file.physicalCount() - 1, kLocationHeaderCount, file.path());
  }
  return count;
}

void writeHeaderCount(RecordFile& file, uint64_t count, size_t width) {
  // Clears what an earlier read left in the buffer, since the number covers only the first width
  // bytes.
  blankFill(file.buffer());
  storeNumber(file.buffer(), kHeaderCountOffset, width, static_cast<double>(count));
  file.write(1);
}

}  // namespace records
