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

// What the compression will take out of an archive.
struct Removals {
  uint64_t selected = 0;   // marked already, or taken by the selection
  uint64_t pastCount = 0;  // past the count, for the reject folder
};

// Counts, without changing anything, the records of the archive file archivePath that the purge
// will remove: those marked by an earlier run and, with a selection, those it takes. A missing
// archive removes nothing; a count above the file is damage, as for the marking.
Removals countRemovals(const console::Frame& frame, const std::string& archivePath,
                       const PurgeSelection* selection);

}  // namespace budpur
