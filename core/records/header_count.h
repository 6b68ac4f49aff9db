// The count header of the files that keep their own: record 1 holds, at offset 0, the number of
// data records as number text (8 characters for the ledger, receipt allocation, billing address,
// allocation line and archive files); the rest of the header is blanks. Entry k is record k + 1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace records {

class RecordFile;

inline constexpr size_t kHeaderCountOffset = 0;
inline constexpr size_t kHeaderCountWidth = 8;

inline constexpr int kLocationHeaderCount = 1305;

// The count in record 1 (0 for an empty file or a blank count; negative counts read as 0). A
// count above the records the file holds is reported as a damaged file.
uint64_t readHeaderCount(RecordFile& file, size_t width = kHeaderCountWidth);
// The count in record 1 as it stands, unchecked (for the programs that rebuild such files).
uint64_t readHeaderCountAsStored(RecordFile& file, size_t width = kHeaderCountWidth);
// Writes record 1 as blanks with the count right-justified at offset 0.
void writeHeaderCount(RecordFile& file, uint64_t count, size_t width = kHeaderCountWidth);

}  // namespace records
