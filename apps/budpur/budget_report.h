// The budget report (QXBUDPUR, any programOption but 2): for every selected client with a
// budget, the hours, fees, expenses and advances billed and still in process against its budget
// hours and amount, with percentages of the budget; grouped by timekeeper as the selections ask.
#pragma once

#include "core/console/frame.h"

namespace budpur {

// Asks the selections, prints the report and asks for another until the user leaves to the
// menu. Never returns.
[[noreturn]] void runBudgetReport(console::Frame& frame);

}  // namespace budpur
