// The data directory is looked at before a program touches any file in it, so that a share that
// is not mounted, a wrong path or a directory the user may not write ends the run at once on
// the "ERROR #" screen: error 76 (path not found) or 70 (permission denied), naming the
// directory, instead of a later failure of whichever file came first.
#pragma once

#include "core/console/frame.h"

namespace console {

inline constexpr int kLocationDataDirectory = 2101;

// Returns when the data directory of frame exists and may be read, searched and written;
// otherwise reports it through the error trap (which ends the run).
void checkDataDirectory(const Frame& frame);

}  // namespace console
