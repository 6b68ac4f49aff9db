// A reorganization stopped while it put its new files in place leaves its journal in its work
// folder. Every program of the suite completes it before its own work starts, so that no station
// ever reads or writes a half-replaced office, however it was started.
#pragma once

#include "core/console/frame.h"

namespace console {

// Carries out the journal of a stopped reorganization in the data directory, under the suite's
// data lock; nothing when there is none.
void completeStoppedReorganization(Frame& frame);

}  // namespace console
