// Who holds the suite's locks in a data directory: the named locks (QXLOCK.DTA and the sibling
// products' lock files) and the station locks (QXSTATNN.LCK), for the office manager when a save
// waits on a station that hangs. A held lock is named with the process that holds it when that
// process runs on this machine (found through /proc); a lock held from another machine of the
// share is said to be held, without a process. Nothing is locked, written or followed.
#pragma once

#include <string>
#include <vector>

namespace qkcheck {

// One line per lock file of dir that is held ("QXLOCK.DTA: held by process 4242: QXFEE
// --handover /srv/handover.txt"), in name order; a single line saying so when none is held.
std::vector<std::string> lockReport(const std::string& dir);

}  // namespace qkcheck
