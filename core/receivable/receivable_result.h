// What the receivable balance of a client comes to: the aging matrix, the totals gathered on the
// walk of the ledger, the totals the payment run applied, and the four payment remainders left
// over (the client's credit). Amounts in cents, hours in hundredths.
#pragma once

#include <array>
#include <string>

#include "core/receivable/aging_matrix.h"

namespace receivable {

// The work-in-process categories of the ledger's "W" records, in the order of their codes
// "F ", "E ", "A ", "FC", "FT", "ET", "AT".
enum class WorkCategory { kFees, kExpenses, kAdvances, kFinChg, kFeeTax, kExpenseTax, kAdvanceTax };
inline constexpr int kWorkCategories = 7;

// One amount per kind of payment.
struct PaymentKinds {
  double regular = 0;  // "R"
  double fee = 0;      // "F"
  double expense = 0;  // "C" with kind "E"
  double advance = 0;  // "C" with any other kind

  double total() const { return regular + fee + expense + advance; }
};

// The amounts of the seven open categories of a statement.
struct OpenAmounts {
  double fees = 0;
  double expenses = 0;
  double advances = 0;
  double finChg = 0;
  double feeTax = 0;
  double expenseTax = 0;
  double advanceTax = 0;
};

// Sums over the statements of the walk.
struct StatementTotals {
  double billableHours = 0;
  double nonBillableHours = 0;
  double feesBilled = 0;
  double nonBillableFees = 0;
  double expensesBilled = 0;
  double nonBillableExpenses = 0;
  double advancesBilled = 0;
  double nonBillableAdvances = 0;
  double finChgBilled = 0;
  double feeTaxBilled = 0;
  double expenseTaxBilled = 0;
  double advanceTaxBilled = 0;
};

// What the walk of the ledger chain adds up.
struct LedgerTotals {
  std::array<double, kWorkCategories> workInProcess{};  // indexed by WorkCategory
  PaymentKinds payments;                                // sum of the payments' amounts
  PaymentKinds unappliedPayments;  // sum of their not-yet-applied amounts (open records)
  StatementTotals statements;
  OpenAmounts open;                 // open amounts of the open statements
  double pFlaggedFees = 0;          // billed fees of records flagged "P"
  double pFlaggedFeeTax = 0;        // billed fee tax of records flagged "P"
  double positivePaymentOther = 0;  // positive amounts beside the payments' amount
  std::string latestPaymentDate;    // MMDDYY; empty when no payment
  double latestPaymentAmount = 0;
  std::string latestStatementDate;  // MMDDYY; empty when no statement
};

// What the payment run applied, by category.
struct AppliedTotals {
  OpenAmounts amounts;
  double pFlaggedFees = 0;  // fees applied to statements flagged "P"
};

struct ReceivableResult {
  AgingMatrix aging;
  LedgerTotals ledger;
  AppliedTotals applied;
  PaymentKinds remainders;  // left of the payments after everything: the client's credit
};

}  // namespace receivable
