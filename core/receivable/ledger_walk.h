// The first step of the receivable balance: the walk of the client's ledger chain. It adds up the
// totals of the walk and copies every record with an open amount into the work set.
#pragma once

#include "core/receivable/receivable_request.h"
#include "core/receivable/receivable_result.h"
#include "core/receivable/work_item.h"

namespace records {
class RecordFile;
}

namespace receivable {

// Location reported to the error trap for a damaged ledger chain.
inline constexpr int kLocationLedgerChain = 3101;

// Walks the chain from request.firstLedger, leaving out deleted records and those dated after the
// statement cut-off. A chain that loops or leaves the file is reported as a damaged file.
void walkClientLedger(const ReceivableRequest& request, records::RecordFile& ledger,
                      LedgerTotals& totals, WorkSet& work);

// The comparison key of a sorting-form cut-off YYMMDD.
long cutoffKey(const std::string& yymmdd);

}  // namespace receivable
