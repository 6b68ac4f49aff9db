/*
 * Reads one client's ledger chain once and sorts its records into running totals and a work set of
 * open items. walkClientLedger checks and filters each record, then passes it to the adder for its
 * type; payments and statements go on to copyIfOpen. The totals therefore cover settled records
 * too, while the work set holds just those with a nonzero open amount. The open and unapplied
 * totals are taken here, before later steps change the items.
 */
#include "core/receivable/ledger_walk.h"

#include <array>

#include "core/records/amount_check.h"
#include "core/records/date_key.h"
#include "core/records/error_sink.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"

namespace receivable {

namespace {

using records::LedgerRecord;

// The position of a code is its index in workInProcess, so the order must stay that of
// WorkCategory. The blank in a one-letter code takes part in the comparison.
constexpr std::array<const char*, kWorkCategories> kWorkCodes = {"F ", "E ", "A ", "FC",
                                                                 "FT", "ET", "AT"};

void addWorkInProcess(const LedgerRecord& rec, LedgerTotals& totals) {
  const std::string code = rec.workCategory();
  for (int c = 0; c < kWorkCategories; ++c) {
    if (code == kWorkCodes[c]) totals.workInProcess[c] += rec.paymentAmount();
  }
}

void addPayment(const LedgerRecord& rec, long key, long& latestKey, LedgerTotals& totals) {
  kindAmount(totals.payments, paymentKindOf(rec.entryType(), rec.paymentKind())) +=
      rec.paymentAmount();
  if (rec.paymentOtherAmount() > 0) totals.positivePaymentOther += rec.paymentOtherAmount();
  // The strict comparison keeps the first record met when several payments share the latest date.
  // Date and amount are set together so that they describe the same payment.
  if (key > latestKey) {
    latestKey = key;
    totals.latestPaymentDate = rec.ledgerDate();
    totals.latestPaymentAmount = rec.paymentAmount();
  }
}

void addStatement(const LedgerRecord& rec, long key, long& latestKey, LedgerTotals& totals) {
  StatementTotals& s = totals.statements;
  s.billableHours += rec.billableHours();
  s.nonBillableHours += rec.nonBillableHours();
  s.feesBilled += rec.feesBilled();
  s.nonBillableFees += rec.nonBillableFees();
  s.expensesBilled += rec.expensesBilled();
  s.nonBillableExpenses += rec.nonBillableExpenses();
  s.advancesBilled += rec.advancesBilled();
  s.nonBillableAdvances += rec.nonBillableAdvances();
  s.finChgBilled += rec.finChgBilled();
  s.feeTaxBilled += rec.feeTaxBilled();
  s.expenseTaxBilled += rec.expenseTaxBilled();
  s.advanceTaxBilled += rec.advanceTaxBilled();
  if (key > latestKey) {
    latestKey = key;
    totals.latestStatementDate = rec.ledgerDate();
  }
}

void addOpen(const WorkItem& item, OpenAmounts& open) {
  open.fees += item.open[kFees];
  open.expenses += item.open[kExpenses];
  open.advances += item.open[kAdvances];
  open.finChg += item.open[kFinChg];
  open.feeTax += item.taxOpen[kFees];
  open.expenseTax += item.taxOpen[kExpenses];
  open.advanceTax += item.taxOpen[kAdvances];
}

// The seven open amounts as the record holds them, whatever its type.
std::array<double, 7> openAmountsOf(const LedgerRecord& rec) {
  return {rec.feesOpen(),   rec.expensesOpen(),   rec.advancesOpen(),  rec.finChgOpen(),
          rec.feeTaxOpen(), rec.expenseTaxOpen(), rec.advanceTaxOpen()};
}

// Copies a record with an open amount into the work set, with what that adds to the totals.
void copyIfOpen(const LedgerRecord& rec, LedgerTotals& totals, WorkSet& work) {
  bool anyOpen = false;
  // The loop looks at all seven amounts instead of stopping at the first nonzero one, because a
  // later one may be the credit that sets anyCredit. Amounts of 100 and -100 sum to zero but still
  // make the record open.
  for (double amount : openAmountsOf(rec)) {
    if (amount != 0) anyOpen = true;
    if (amount < 0) work.anyCredit = true;
  }
  if (!anyOpen) return;
  WorkItem item = workItemFromLedger(rec);
  if (item.statement) {
    addOpen(item, totals.open);
  } else {
    kindAmount(totals.unappliedPayments, paymentKindOf(item.type, item.costKind)) += item.unapplied;
  }
  work.items.push_back(std::move(item));
}

}  // namespace

long cutoffKey(const std::string& yymmdd) {
  // dateKey is given ledger dates in entry form, so the cut-off is turned round first: 691231
  // becomes 123169. Both keys are then comparable.
  return records::dateKey(entryForm(yymmdd));
}

void walkClientLedger(const ReceivableRequest& request, records::RecordFile& ledger,
                      LedgerTotals& totals, WorkSet& work) {
  const long cutoff = cutoffKey(request.statementCutoff);
  long latestPayment = 0;
  long latestStatement = 0;
  records::walkLedger(
      ledger, request.firstLedger,
      [&](uint64_t n, const LedgerRecord& rec) {
        // This check comes before the filter below, so a record of another client is reported even
        // if it is deleted or dated after the cut-off.
        if (rec.clientNumber() != request.clientNumber) {
          records::reportDamagedFile(kLocationLedgerChain,
                                     ledger.path() + " ledger chain of client" +
                                         records::numberText(request.clientNumber) + ": record " +
                                         std::to_string(n) + " holds client" +
                                         records::numberText(rec.clientNumber()));
        }
        const long key = records::dateKey(rec.ledgerDate());
        // A record dated on the cut-off day itself is kept. Skipped records return true like the
        // processed ones.
        if (rec.ledgerStatus() == 'D' || key > cutoff) return true;
        // The amounts are checked before any of them is added, so an overflowed value is reported
        // ahead of reaching the totals. Records filtered out above are not checked.
        const std::string_view overflowed = records::overflowedLedgerAmount(rec);
        if (!overflowed.empty()) {
          records::reportDamagedFile(kLocationLedgerChain,
                                     ledger.path() + ": record " + std::to_string(n) + ": " +
                                         std::string(overflowed) + " out of range (exponent FF)");
        }
        // Work in process is not yet owed: it returns here and never reaches the flagged totals or
        // the work set.
        if (rec.isWorkInProcess()) {
          addWorkInProcess(rec, totals);
          return true;
        }
        if (rec.isPayment()) {
          addPayment(rec, key, latestPayment, totals);
        } else {
          // Whatever is neither work in process nor a payment is counted as a statement.
          addStatement(rec, key, latestStatement, totals);
        }
        // The flag is tested after both branches, so flagged payments as well as flagged
        // statements add their billed fee fields.
        if (rec.ledgerKind() == 'P') {
          totals.pFlaggedFees += rec.feesBilled();
          totals.pFlaggedFeeTax += rec.feeTaxBilled();
        }
        copyIfOpen(rec, totals, work);
        return true;
      },
      kLocationLedgerChain);
}

}  // namespace receivable
