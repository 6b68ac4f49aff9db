// The third step of the receivable balance: a statement's credit (a negative open amount) is set
// against the open amounts of the same kind on the client's other statements, those before it
// first, nearest first, then those after it in record order.
#pragma once

#include "core/receivable/work_item.h"

namespace receivable {

// Offsets the credits of every statement whose status is not "P" against the other statements
// whose status is not "P", until none of its open amounts is negative or nothing is left to take.
void offsetCredits(WorkSet& work);

}  // namespace receivable
