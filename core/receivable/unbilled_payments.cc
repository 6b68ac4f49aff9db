/*
 * Walks one linked chain of cost transactions and copies the payments that qualify into
 * ledger-shaped records. The items are appended to work.items in chain order. The buffer of costs
 * holds one record at a time, so each pass checks, filters and copies a record before the next
 * read replaces it.
 */
#include "core/receivable/unbilled_payments.h"

#include "core/receivable/ledger_walk.h"
#include "core/records/amount_check.h"
#include "core/records/chain_walk.h"
#include "core/records/cost_transaction.h"
#include "core/records/date_key.h"
#include "core/records/record_file.h"

namespace receivable {

namespace {

// The ledger type of a payment transaction type digit; 0 for every other type.
char paymentTypeOf(char transType) {
  switch (transType) {
    case '1':
      return 'R';
    case '2':
      return 'F';
    case '3':
      return 'C';
    default:
      return 0;
  }
}

bool isUnbilledPayment(const records::CostTransactionView& t, long cutoff) {
  const char status = t.holdStatus();
  return paymentTypeOf(t.transType()) != 0 && t.amount() != 0 && (status == 'P' || status == 'U') &&
         records::dateKey(t.transDate()) <= cutoff;
}

WorkItem paymentItem(const records::CostTransactionView& t) {
  records::LedgerRecord rec;
  rec.setClientNumber(t.clientNumber());
  rec.setLedgerDate(t.transDate());
  rec.setLedgerStatus('W');
  rec.setEntryType(paymentTypeOf(t.transType()));
  // Only transaction type 3 maps to C, so regular and fee payments leave the payment kind as the
  // new record has it.
  if (rec.entryType() == 'C') rec.setPaymentKind(t.costKind());
  rec.setPaymentAmount(t.amount());
  rec.setUnappliedAmount(t.amount());
  if (t.statementNumber() != 0) rec.setPaymentStatement(t.statementNumberText());
  return workItemFromLedger(rec);
}

}  // namespace

void addUnbilledPayments(const ReceivableRequest& request, records::RecordFile& costs,
                         WorkSet& work) {
  if (request.firstCost == 0) return;
  const long cutoff = cutoffKey(request.paymentCutoff);
  records::ChainGuard guard(costs, request.firstCost, kLocationCostChain, costs.path());
  for (uint64_t n = request.firstCost; n != 0;) {
    // The guard sees the number before the read, so a bad link is reported rather than followed.
    guard.check(n);
    costs.read(n);
    // Checked ahead of the filter, so a damaged amount is reported even when type, status or date
    // would exclude the record.
    records::checkTransactionAmounts(records::TransactionKind::kCost, costs.buffer(), n,
                                     kLocationCostChain, costs.path());
    records::CostTransactionView t(costs.buffer());
    if (isUnbilledPayment(t, cutoff)) work.items.push_back(paymentItem(t));
    n = t.nextTrans();
  }
}

}  // namespace receivable
