#include "apps/budpur/budget_options.h"

namespace budpur {

BudgetOptions initialBudgetOptions(const console::Frame& frame) {
  return {clientreport::initialReportDate(frame), report::initialSelections(frame)};
}

}  // namespace budpur
