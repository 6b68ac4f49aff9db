// The reorganization as the menu starts it (programOption 1): the completion of a run a stop
// interrupted, the date of the last purge, the disk-space check, the purge questions, the run
// on the statistics screen under the suite's lock 1, and the end of the run.
#pragma once

#include "core/console/frame.h"

namespace reorg {

// Runs the reorganization on the frame; ends toward the menu.
void runReorganization(console::Frame& frame);

}  // namespace reorg
