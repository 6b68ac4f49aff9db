#include "apps/budpur/budpur_program.h"

#include "apps/budpur/archive_purge.h"

namespace budpur {

void runBudpur(console::Frame& frame) {
  if (frame.handover().programOption() == kPurgeOption) runArchivePurge(frame);
  frame.returnToMenu();
}

}  // namespace budpur
