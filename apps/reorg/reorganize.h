// One reorganization run over a data directory: every file rewritten into the work folder
// (clients, fees, costs, ledger, receipt allocations and billing addresses sorted, purged and
// linked; descriptions and allocation lines compacted; the transaction codes; both keys with
// their counts; the control record after a purge; the stations' verification lists
// renumbered), the rejected records and the findings in a reject folder, and then all of it put
// in place at once through the work folder's journal.
// REQUIRES: the caller holds the suite's lock 1 for the whole call.
#pragma once

#include <string>

#include "apps/reorg/file_pass.h"
#include "apps/reorg/record_checks.h"
#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"

namespace reorg {

struct ReorgRequest {
  std::string dataPath;
  PurgeChoice purge;
  std::string purgeDate;      // MM/DD/YY, when purging
  std::string stationSuffix;  // names the sort files
  std::string stamp;          // names the reject folder: the run's date and time
  // The memory the order of the files may take when it is worked out in memory (file_pass.h).
  uint64_t orderBound = kOrderBound;
};

ReorgTotals reorganize(const ReorgRequest& request, ReorgProgress& progress);

// The purge date key of a date given as MM, DD and YY.
long purgeDateKey(const std::string& mm, const std::string& dd, const std::string& yy);

}  // namespace reorg
