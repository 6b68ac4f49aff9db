// The reading phase of one file's rewrite: every record is checked; damaged ones go to the
// reject folder, deleted and purged ones are counted and dropped, and the kept ones are handed
// to the record sort, which orders them by client number and old record number.
#pragma once

#include <memory>
#include <string>

#include "apps/reorg/record_checks.h"
#include "apps/reorg/reject_store.h"
#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"
#include "core/records/external_sort.h"

namespace reorg {

// Reads file (1 to 6) of the data directory into a sort whose file is sortFile; the counts go to
// totals and progress. Returns the sort with its input finished.
std::unique_ptr<records::ExternalSort> readFilePass(int file, const std::string& dataPath,
                                                    const std::string& sortFile,
                                                    const PurgeChoice& purge, RejectStore& rejects,
                                                    ReorgTotals& totals, ReorgProgress& progress);

// The text of the status line: text followed by `blanks` blanks.
std::string statusText(const std::string& text, size_t blanks);

}  // namespace reorg
