/*
 * Runs the steps of a client's balance in their fixed order over one work set, which each step
 * takes as the one before left it. One overload opens files of its own and hands them to the
 * other, which does the calculation. The ledger and cost files supply the input, and changes reach
 * a file only through storeWork.
 */
#include "core/receivable/receivable_balance.h"

#include <vector>

#include "core/receivable/aging.h"
#include "core/receivable/credit_offset.h"
#include "core/receivable/ledger_walk.h"
#include "core/receivable/payment_run.h"
#include "core/receivable/unbilled_payments.h"
#include "core/receivable/work_item.h"
#include "core/records/cost_transaction.h"
#include "core/records/ledger_work_file.h"
#include "core/records/record_file.h"

namespace receivable {

namespace {

// The client's ledger records lie together after a reorganization: read them a block at a time.
constexpr size_t kLedgerReadAhead = 32 * 1024;
// A client's cost chain lies anywhere in its file: a small block.
constexpr size_t kCostReadAhead = 512;

// Stores each item's changes in its record copy, and writes the copies to file when given.
void storeWork(WorkSet& work, records::RecordFile* file) {
  std::vector<records::LedgerRecord> copies;
  copies.reserve(work.items.size());
  // Changes are stored in the items' records even when no file is given; the copies keep the order
  // of the items.
  for (WorkItem& item : work.items) {
    storeChanges(item);
    copies.push_back(item.record);
  }
  if (file != nullptr) records::writeLedgerWork(*file, copies);
}

}  // namespace

void BalanceSources::open(const std::string& ledgerName, const std::string& costName) {
  ledger.open(ledgerName, records::kLedgerLength, kLocationLedgerChain);
  ledger.setReadAhead(kLedgerReadAhead);
  costs.open(costName, records::kCostTransactionSize, kLocationCostChain);
  costs.setReadAhead(kCostReadAhead);
}

ReceivableResult computeReceivableBalance(const ReceivableRequest& request,
                                          const records::RecordFile& ledger,
                                          records::RecordFile& work,
                                          const records::RecordFile& costs) {
  records::RecordFile history;
  history.open(ledger.path(), records::kLedgerLength, kLocationLedgerChain);
  history.setReadAhead(kLedgerReadAhead);
  records::RecordFile payments;
  // Without a cost chain the file stays unopened but is still passed on, so addUnbilledPayments
  // must not read it when firstCost is 0.
  if (request.includeUnbilledPayments && request.firstCost != 0) {
    payments.open(costs.path(), records::kCostTransactionSize, kLocationCostChain);
  }
  return computeReceivableBalance(request, {history, payments}, &work);
}

ReceivableResult computeReceivableBalance(const ReceivableRequest& request, BalanceFiles files,
                                          records::RecordFile* work) {
  ReceivableResult result;
  WorkSet items;
  walkClientLedger(request, files.ledger, result.ledger, items);
  // Unbilled payments join the items before applyPayments, so that they are applied in the same
  // run as those from the ledger.
  if (request.includeUnbilledPayments) addUnbilledPayments(request, files.costs, items);
  const bool offsetAndAge = request.offsetCreditsAndAge;
  // Credits are offset before payments are applied, so payments meet the statements' already
  // reduced open amounts.
  if (items.anyCredit && offsetAndAge) offsetCredits(items);
  applyPayments(request, items, result.applied);
  storeWork(items, work);
  if (offsetAndAge) ageStatements(request, items, result.aging);
  result.remainders = paymentRemainders(items);
  // This runs even when aging is switched off. The matrix is then all zero, nothing can be spent,
  // and the remainders go whole into period 1 as credits, the regular one only if
  // chargeLeftoverCredit is set.
  settleCredits(request, result.aging, result.remainders);
  return result;
}

}  // namespace receivable
