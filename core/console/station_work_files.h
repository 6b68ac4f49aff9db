// The work files a station's programs keep in the data directory while they run (scan files,
// the ledger work file, sort and report work files), named with the station suffix. A run ended
// from outside (a signal, a closed terminal) removes them, as the programs do on their own way
// out; the verification lists are not work files and stay.
#pragma once

#include <string>
#include <vector>

#include "core/console/frame.h"

namespace console {

// The full names of the station's work files in the frame's data directory.
std::vector<std::string> stationWorkFiles(const Frame& frame);

// Removes those of them that exist (found whatever their case); failures are passed over.
void removeStationWorkFiles(const Frame& frame);

}  // namespace console
