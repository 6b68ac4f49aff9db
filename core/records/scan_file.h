// A station's scan file (qkfscnNN.dta, 74 bytes, for fees; qkescnNN.dta, 65 bytes, for costs):
// record 1 holds the last transaction added at the station, in the layout of its transaction
// file, as the template of the next entry. Only record 1 is used.
#pragma once

#include <cstdint>
#include <span>

namespace records {

class RecordFile;

// Fills the scan file's buffer with record 1; false (buffer untouched) when the station has not
// saved a transaction yet.
bool readScan(RecordFile& scan);
// Writes transaction as record 1; a transaction of another length than the scan file's records
// is refused (std::invalid_argument).
void writeScan(RecordFile& scan, std::span<const uint8_t> transaction);

}  // namespace records
