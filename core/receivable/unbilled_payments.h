// The second step of the receivable balance: the payments entered since the last bill, still in
// the client's cost/payment chain, become work items to apply beside the ledger's own payments.
#pragma once

#include "core/receivable/receivable_request.h"
#include "core/receivable/work_item.h"

namespace records {
class RecordFile;
}

namespace receivable {

// Location reported to the error trap for a damaged cost/payment chain.
inline constexpr int kLocationCostChain = 3102;

// Follows the chain from request.firstCost in costs, the cost/payment file opened for the balance
// (its buffer is the walk's), and adds a work item for each regular, fee or
// cost payment (type 1, 2, 3) with an amount, status "P" or "U", dated on or before the payment
// cut-off. A chain that loops or leaves the file is reported as a damaged file.
void addUnbilledPayments(const ReceivableRequest& request, records::RecordFile& costs,
                         WorkSet& work);

}  // namespace receivable
