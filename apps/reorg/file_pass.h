// The reading phase of one file's rewrite: every record is checked; damaged ones (and fees and
// costs past their count that no chain reaches) go to the reject folder, deleted and purged ones
// are counted and dropped, and the kept ones are put in order by client number and old record
// number. A count above the records on file is noted in the reject list.
//
// On a local disk, while the order of the files read so far and the one being read fit the
// order's memory bound, the order is worked out in memory from the client numbers alone and the
// writing phase gathers the records and their lines from maps of the old files. Otherwise (a
// network file system, or an office too large for the bound) the kept records go to the record
// sort, whose entries carry them, and their side-file lines to the line sort in the same order.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "apps/reorg/ordered_records.h"
#include "apps/reorg/past_count.h"
#include "apps/reorg/record_checks.h"
#include "apps/reorg/record_order.h"
#include "apps/reorg/reject_store.h"
#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"
#include "core/records/external_sort.h"

namespace reorg {

// The kept records of one file and their side-file lines, sorted (lines is empty for a file
// without a side file).
struct SortedFile {
  std::unique_ptr<OrderedRecords> records;
  std::unique_ptr<OrderedLines> lines;
};

// The memory the order worked out in memory may take, in bytes: while a file is read, some 24
// bytes for each of its records; afterwards 4 for each kept one, until the writing phase ends.
inline constexpr uint64_t kOrderBound = 128 * 1024 * 1024;

// What the reading of every file shares: where rejects, counts and links past the counts go,
// and the order in memory: its bound, what the orders of the files read so far hold, and the
// places of the clients once the client file was ordered in memory.
struct PassContext {
  RejectStore& rejects;
  ReorgTotals& totals;
  ReorgProgress& progress;
  PastCount& past;
  uint64_t orderBound = kOrderBound;
  uint64_t orderHeld = 0;
  std::optional<ClientPlaces> places;
};

// Reads file (1 to 6) of the data directory and puts its kept records in order, in memory or
// through sorts whose files are sortFile and sortFile with "l" after it; the counts go to the
// context. The sorts' input is finished.
// REQUIRES: files 1 to file - 1 were read with the same context.
SortedFile readFilePass(int file, const std::string& dataPath, const std::string& sortFile,
                        const PurgeChoice& purge, PassContext& context);

// The text of the status line: text followed by `blanks` blanks.
std::string statusText(const std::string& text, size_t blanks);

}  // namespace reorg
