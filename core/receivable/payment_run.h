// The fourth step of the receivable balance: the payments to apply (status "P" or "W", an amount
// not yet applied) are applied to the open amounts of the statements in the order the payment's
// type and the client's payment application order choose, payments naming a statement first.
#pragma once

#include <vector>

#include "core/receivable/receivable_request.h"
#include "core/receivable/receivable_result.h"
#include "core/receivable/work_item.h"

namespace receivable {

// The application order in force for a client's order digit. Digits other than "1" to "5" are
// treated as order "1": a single pass, finance charge, advances, expenses, fees.
char effectiveOrder(char applicationOrder);

// The categories a payment is applied to on each of its passes over the statements, by payment
// type ("R", "F", "C"), cost kind ("E" expense, else advance) and order digit.
std::vector<std::vector<Charge>> paymentPasses(char type, char costKind, char applicationOrder);

// Applies every payment to apply, targeted ones first, and adds what was applied to applied.
void applyPayments(const ReceivableRequest& request, WorkSet& work, AppliedTotals& applied);

}  // namespace receivable
