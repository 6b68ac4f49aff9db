// The writing phase of the rewrite: the six sorted record streams are merged by client number
// into the new files of the work folder, and every link is set on the way. Each client gets
// its record number in client-number order, a reset link area, its number-chain links and the
// first and last links and counts of its fees, costs, ledger, receipt allocations and billing
// addresses; each record of a client points to the next one (the ledger also back to the one
// before); fees and costs carry their client's record number. A record whose client is not on
// file stays, marked deleted, and a copy goes to the reject folder. The description and payment
// allocation chains are copied in the order their records are written. The client key is
// written as the clients are; the name sort is fed with every client.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "apps/reorg/file_pass.h"
#include "apps/reorg/reject_store.h"
#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"
#include "apps/reorg/station_lists.h"
#include "apps/reorg/work_area.h"
#include "core/records/external_sort.h"

namespace reorg {

// The sorted records and lines of files 1 to 6 (index 0 unused).
using SortedFiles = std::array<SortedFile, kFileCount + 1>;

// Writes the new client, fee, fee description, cost, cost description, ledger, allocation line,
// receipt allocation and billing address files and the client key (its count header still
// blank) into the work folder; adds every client to names (entries of the name sort).
// Each fee and cost written in a client's chain is told to lists with its new record number
// and sequence.
void writeLinkedFiles(WorkArea& work, SortedFiles& sorted, records::ExternalSort& names,
                      RejectStore& rejects, ReorgTotals& totals, ReorgProgress& progress,
                      StationLists& lists);

// A name sort entry: the 8 characters of the search name, the client number as number text
// right-justified in 12, and the client's new record number (native 64-bit).
inline constexpr size_t kNameSortTextWidth = 20;
inline constexpr size_t kNameEntryLength = kNameSortTextWidth + 8;

}  // namespace reorg
