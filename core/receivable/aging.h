// The last steps of the receivable balance: the open amounts of the statements are aged by
// statement date into the matrix, credits are moved to older periods and then to the current
// one, and the payments' remainders are spent on the oldest open cells.
#pragma once

#include <array>

#include "core/receivable/aging_matrix.h"
#include "core/receivable/receivable_request.h"
#include "core/receivable/receivable_result.h"
#include "core/receivable/work_item.h"

namespace receivable {

// The aging period (1 to 6) of an age in days under limits (elements 1 to 5: upper age of
// periods 1 to 5, 0 = period not used): an age up to limit 1 is period 1, an age beyond the last
// positive limit m is period m + 1.
int agingPeriod(const std::array<int, 6>& limits, long ageDays);

// Adds the open amounts of every statement to the period of its age at request.agingDate.
void ageStatements(const ReceivableRequest& request, const WorkSet& work, AgingMatrix& aging);

// The not-yet-applied amounts of the payments, by kind.
PaymentKinds paymentRemainders(const WorkSet& work);

// Moves negative cells to older periods and then into period 1, spends the remainders on the
// positive cells oldest first, and puts what is left of them into period 1 as a credit. On
// return remainders holds the leftovers.
void settleCredits(const ReceivableRequest& request, AgingMatrix& aging, PaymentKinds& remainders);

}  // namespace receivable
