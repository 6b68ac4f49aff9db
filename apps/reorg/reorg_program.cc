/*
 * Option 2 starts the clearing; every other value, not only 1, starts the reorganization.
 */
#include "apps/reorg/reorg_program.h"

#include "apps/reorg/clearing.h"
#include "apps/reorg/reorg_driver.h"

namespace reorg {

void runReorgProgram(console::Frame& frame) {
  if (frame.handover().programOption() == 2) {
    runClearing(frame);
  } else {
    runReorganization(frame);
  }
}

}  // namespace reorg
