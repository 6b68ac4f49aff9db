/*
 * Translates between ledger records and work items. workItemFromLedger decodes a record once and
 * keeps a copy; later phases alter the item's plain numbers and set changed, and storeChanges
 * encodes them back into that copy.
 */
#include "core/receivable/work_item.h"

#include <cmath>

#include "core/records/number_text.h"

namespace receivable {

WorkItem workItemFromLedger(const records::LedgerRecord& rec) {
  WorkItem item;
  item.record = rec;
  item.statement = rec.isStatement();
  item.type = rec.entryType();
  item.status = rec.ledgerStatus();
  item.costKind = rec.paymentKind();
  item.date = rec.ledgerDate();
  item.pFlagged = rec.ledgerKind() == 'P';
  if (item.statement) {
    item.number = statementNumberValue(rec.statementNumber());
    // The order must be that of Charge, because storeChanges reads the amounts back by those
    // indexes: open[2] is advances. The tax array ends before the finance charge.
    item.open = {rec.feesOpen(), rec.expensesOpen(), rec.advancesOpen(), rec.finChgOpen()};
    item.taxOpen = {rec.feeTaxOpen(), rec.expenseTaxOpen(), rec.advanceTaxOpen()};
    item.lastPaymentDate = rec.lastPaymentDate();
    item.lastPaymentAmount = rec.lastPaymentAmount();
  } else {
    item.number = statementNumberValue(rec.paymentStatement());
    item.unapplied = rec.unappliedAmount();
  }
  return item;
}

void storeChanges(WorkItem& item) {
  // An unchanged item keeps its record as it was copied; an amount altered without setting changed
  // is not stored.
  if (!item.changed) return;
  records::LedgerRecord& rec = item.record;
  if (!item.statement) {
    rec.setUnappliedAmount(item.unapplied);
    return;
  }
  rec.setFeesOpen(item.open[kFees]);
  rec.setExpensesOpen(item.open[kExpenses]);
  rec.setAdvancesOpen(item.open[kAdvances]);
  rec.setFinChgOpen(item.open[kFinChg]);
  rec.setFeeTaxOpen(item.taxOpen[kFees]);
  rec.setExpenseTaxOpen(item.taxOpen[kExpenses]);
  rec.setAdvanceTaxOpen(item.taxOpen[kAdvances]);
  rec.setLastPaymentDate(item.lastPaymentDate);
  rec.setLastPaymentAmount(item.lastPaymentAmount);
}

// The cost kind counts only once "R" and "F" are ruled out: "C" with "E" is an expense, "C" with a
// blank an advance.
PaymentKind paymentKindOf(char type, char costKind) {
  if (type == 'R') return PaymentKind::kRegular;
  if (type == 'F') return PaymentKind::kFee;
  return costKind == 'E' ? PaymentKind::kExpense : PaymentKind::kAdvance;
}

// Returns a reference into kinds, so a caller can add to the amount in place while kinds exists.
double& kindAmount(PaymentKinds& kinds, PaymentKind kind) {
  switch (kind) {
    case PaymentKind::kRegular:
      return kinds.regular;
    case PaymentKind::kFee:
      return kinds.fee;
    case PaymentKind::kExpense:
      return kinds.expense;
    case PaymentKind::kAdvance:
      break;
  }
  return kinds.advance;
}

double statementNumberValue(const std::string& text) {
  return records::parseNumberText(text);
}

}  // namespace receivable
