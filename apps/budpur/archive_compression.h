// The second step of the archive purge: each archive, the fee archive first, is copied without
// its marked records into its ".new" file, whose record 1 gets the count of the records kept,
// and the ".new" file then takes the archive's place in one atomic replace. Records past an
// archive's count go to a reject folder first, and the screen says how many. Whatever moment the
// program stops at, the archive on disk is the old one whole or the new one whole.
#pragma once

#include <string>

#include "core/console/frame.h"

namespace budpur {

struct ArchiveFiles {
  std::string archive;  // qkfarch.dta or qkcarch.dta in archivePath
  std::string work;     // its ".new" file
};

// The fee archive's files, then the cost archive's.
ArchiveFiles feeArchiveFiles(const console::Frame& frame);
ArchiveFiles costArchiveFiles(const console::Frame& frame);

// Removes a ".new" file left by a run that stopped before its replace: the archive beside it is
// whole, and the work file is built anew by the next compression.
void removeLeftoverWork(const ArchiveFiles& files);

// Shows the compression screen and compresses both archives, the counts of each shown on its
// row as it goes.
void compressArchives(console::Frame& frame);

}  // namespace budpur
