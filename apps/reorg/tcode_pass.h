// The transaction-code pass: the codes keep their record numbers; the description lines of every
// code in use are copied in chain order into a compacted description file, those of codes not in
// use ("*", which keep their record with no first line) are dropped, and the header of the new
// description file gets the line count. Description links are 16-bit numbers: a link above
// 32 767, outside the file or in a loop is a damaged file.
#pragma once

#include "apps/reorg/reorg_progress.h"
#include "apps/reorg/reorg_totals.h"
#include "apps/reorg/work_area.h"

namespace reorg {

// Writes the new qktcode.dta and qktcdesc.dta into the work folder.
void reorganizeTcodes(WorkArea& work, ReorgTotals& totals, ReorgProgress& progress);

}  // namespace reorg
