// The name key rebuilt from the sorted name entries of the new client file: 16 entries of search
// name and client record number to a record, in search-name order with equal names in client
// number order, its entry count in record 1; the clients' name-chain links set on the way.
#pragma once

#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"
#include "apps/reorg/work_area.h"
#include "core/records/external_sort.h"

namespace reorg {

// REQUIRES: names holds one entry per client of the new client file and its input is finished.
void writeNameKey(WorkArea& work, records::ExternalSort& names, ReorgTotals& totals,
                  ReorgProgress& progress);

}  // namespace reorg
