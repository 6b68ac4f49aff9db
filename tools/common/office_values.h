// The hand-over values a tool works with: those of the menu's hand-over file over the standalone
// defaults, or for a data directory the standalone values (with the station when given).
#pragma once

#include <optional>
#include <string>

#include "core/console/handover_values.h"

namespace tools {

// REQUIRES: exactly one of handoverFile and dataDir is not empty. Throws
// console::HandoverFileError for a malformed hand-over file.
console::HandoverValues officeValues(const std::string& handoverFile, const std::string& dataDir,
                                     std::optional<int> station);

}  // namespace tools
