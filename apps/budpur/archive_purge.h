// The archive purge of QXBUDPUR (programOption 2): the selection screen, the marking of the
// chosen archive, then the compression of both archives, each step under the suite's data lock
// so that no other station appends to an archive while it is rewritten.
#pragma once

#include "core/console/frame.h"

namespace budpur {

// Runs the purge and returns to the menu. Never returns.
[[noreturn]] void runArchivePurge(console::Frame& frame);

}  // namespace budpur
