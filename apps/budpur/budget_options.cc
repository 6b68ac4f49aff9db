/*
 * Reads today's date once and derives both its parts and its printed text from it, so the two
 * agree.
 */
#include "apps/budpur/budget_options.h"

namespace budpur {

BudgetOptions initialBudgetOptions(const console::Frame& frame) {
  const std::string today = frame.handover().todayDate();
  return {console::splitDate(today), console::displayDate(today), report::initialSelections(frame)};
}

}  // namespace budpur
