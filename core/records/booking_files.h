// The files a general-ledger booking writes through the redo log, under their root letters:
// the ledger's files in its directory, a station's pending booking in the data directory.
#pragma once

#include <cstddef>
#include <string_view>

namespace records {

inline constexpr char kLedgerRoot = 'G';
inline constexpr char kDataRoot = 'D';

// The redo log's rule for a booking: the record length of the file under its root, 0 for any
// other name.
size_t bookingFileRecordLength(char root, std::string_view name);

}  // namespace records
