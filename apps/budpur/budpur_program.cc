/*
 * Reads the program option once, at entry, to choose whether the purge is started.
 */
#include "apps/budpur/budpur_program.h"

#include "apps/budpur/archive_purge.h"
#include "apps/budpur/budget_report.h"

namespace budpur {

void runBudpur(console::Frame& frame) {
  if (frame.handover().programOption() == kPurgeOption) runArchivePurge(frame);
  runBudgetReport(frame);
}

}  // namespace budpur
