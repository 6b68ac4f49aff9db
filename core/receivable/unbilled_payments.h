// The second step of the receivable balance: the payments entered since the last bill, still in
// the client's cost/payment chain, become work items to apply beside the ledger's own payments.
#pragma once

#include <string>

#include "core/receivable/receivable_request.h"
#include "core/receivable/work_item.h"

namespace receivable {

// Location reported to the error trap for a damaged cost/payment chain.
inline constexpr int kLocationCostChain = 3102;

// Follows the chain from request.firstCost in the file costFileName, read through a record file
// of its own (the caller's buffer is not touched), and adds a work item for each regular, fee or
// cost payment (type 1, 2, 3) with an amount, status "P" or "U", dated on or before the payment
// cut-off. A chain that loops or leaves the file is reported as a damaged file.
void addUnbilledPayments(const ReceivableRequest& request, const std::string& costFileName,
                         WorkSet& work);
// The same through a cost/payment file the caller keeps open (its buffer is used).
void addUnbilledPayments(const ReceivableRequest& request, records::RecordFile& costs,
                         WorkSet& work);

}  // namespace receivable
