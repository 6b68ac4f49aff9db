// The amounts the wv sibling product keeps for a client: its master records found by a binary
// search on the client number in wvmstr.key (entries of 16 bytes from record 2 on, 16 to a
// record: the client number and the master record, both MbfDouble), up to nine of them, each
// giving the amount at offset 162 of wvmstr.dta. Both files are read under the wv lock and
// closed again; a missing file or an empty key gives no amounts.
#pragma once

#include <string>
#include <vector>

#include "core/console/frame.h"

namespace wipd {

inline constexpr size_t kWvAmounts = 9;

// The amounts of the client, in key order (at most nine).
std::vector<double> wvAmounts(const console::Frame& frame, double clientNumber);

// The ten labels of records 44 to 53 of qxheader.dta in the current directory; none when the
// file is missing.
std::vector<std::string> wvLabels();

}  // namespace wipd
