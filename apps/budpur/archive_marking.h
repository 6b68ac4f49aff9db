// The first step of the archive purge: every record of the chosen archive that the selection
// takes gets the purge mark "-1" in its first two characters, written back in place. Records
// marked by an earlier run are left as they are; marks stay on disk until the compression.
#pragma once

#include <cstdint>
#include <string>

#include "apps/budpur/purge_selection.h"
#include "core/console/frame.h"

namespace budpur {

// Marks the selected records of the archive file archivePath, showing the count and the record
// in hand on row 16; returns how many were marked. A count in record 1 above the records the file
// holds is damage (error 63), found before anything is written.
uint64_t markArchive(console::Frame& frame, const std::string& archivePath,
                     const PurgeSelection& selection);

}  // namespace budpur
