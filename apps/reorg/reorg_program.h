// QXREORG's body: the reorganization (programOption 1) or the clearing of productivity totals
// (programOption 2).
#pragma once

#include "core/console/frame.h"

namespace reorg {

void runReorgProgram(console::Frame& frame);

}  // namespace reorg
