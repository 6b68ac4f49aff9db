// A reorganization stopped while it put its new files in place leaves its journal in its work
// folder. Every program of the suite completes it before its own work starts, so that no station
// ever reads or writes a half-replaced office, however it was started.
#pragma once

#include "core/console/frame.h"

namespace console {

// Under the suite's data lock: carries out the journal of a stopped reorganization in the data
// directory, removes the work folder of one stopped before its journal, or sets aside (and tells
// on standard error) a journal that names what a reorganization never writes. Nothing when
// there is no work folder.
void completeStoppedReorganization(Frame& frame);

}  // namespace console
