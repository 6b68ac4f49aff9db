// The reading phase of one file's rewrite: every record is checked; damaged ones (and fees and
// costs past their count that no chain reaches) go to the reject folder, deleted and purged ones
// are counted and dropped, and the kept ones are handed to the record sort, which orders them by
// client number and old record number, their side-file lines to the line sort in the same order.
// A count above the records on file is noted in the reject list.
#pragma once

#include <memory>
#include <string>

#include "apps/reorg/past_count.h"
#include "apps/reorg/record_checks.h"
#include "apps/reorg/reject_store.h"
#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"
#include "core/records/external_sort.h"

namespace reorg {

// The kept records of one file and their side-file lines, sorted (lines is empty for a file
// without a side file).
struct SortedFile {
  std::unique_ptr<records::ExternalSort> records;
  std::unique_ptr<records::ExternalSort> lines;
};

// What the reading of every file shares: where rejects, counts and links past the counts go.
struct PassContext {
  RejectStore& rejects;
  ReorgTotals& totals;
  ReorgProgress& progress;
  PastCount& past;
};

// Reads file (1 to 6) of the data directory into sorts whose files are sortFile and sortFile
// with "l" after it; the counts go to the context. The sorts' input is finished.
// REQUIRES: files 1 to file - 1 were read with the same context.
SortedFile readFilePass(int file, const std::string& dataPath, const std::string& sortFile,
                        const PurgeChoice& purge, PassContext& context);

// The text of the status line: text followed by `blanks` blanks.
std::string statusText(const std::string& text, size_t blanks);

}  // namespace reorg
