// The names a report file may not take: a file of the suite in one of the suite's directories
// (the data, archive, general-ledger and wv directories, and the current directory, where the
// heading file lives), whatever the case of its name; data, key, archive, lock and work files
// (names beginning qk, zj, wv or qx with the suite's extensions, and the named lock files), and
// anything inside the suite's own folders there (the reorganization's work folder with its
// journal, the reject folders). The report file is opened for writing and emptied, and the
// suite finds its files whatever their case, so such a name would destroy the file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/console/handover_values.h"

namespace report {

inline constexpr std::string_view kSuiteFileText = "A FILE OF THE SUITE - TYPE ANOTHER NAME";

// True when path (as reportFilePath resolves it) names a file of the suite in one of
// directories (directory prefixes as the hand-over values give them).
bool namesSuiteFile(const std::string& path, std::span<const std::string> directories);

// The directories of the hand-over values whose files a report must not take.
std::vector<std::string> suiteDirectories(const console::HandoverValues& values);

}  // namespace report
