// The copies of a client's open ledger records and unbilled payments that one calculation works
// on, with their amounts decoded once. Each item keeps its ledger record; storeChanges writes the
// amounts that changed back into it before the copies go to the station's work file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/receivable/receivable_result.h"
#include "core/records/ledger_record.h"

namespace receivable {

// The four charge categories, in the order of the aging matrix columns 1 to 4.
enum Charge { kFees = 0, kExpenses = 1, kAdvances = 2, kFinChg = 3 };
inline constexpr int kCharges = 4;
inline constexpr int kTaxedCharges = 3;  // fees, expenses and advances carry tax

// The kind of a payment record: regular, fee, expense or advance.
enum class PaymentKind { kRegular, kFee, kExpense, kAdvance };

struct WorkItem {
  records::LedgerRecord record;
  bool statement = false;
  char type = ' ';                      // "R", "F", "C" for payments
  char status = ' ';                    // ledger status; "W" for unbilled payments
  char costKind = ' ';                  // "E" expense, otherwise advance (cost payments)
  std::string date;                     // MMDDYY
  double number = 0;                    // statement: its number; payment: the statement it names
  bool pFlagged = false;                // statement flag "P"
  std::array<double, kCharges> open{};  // statements
  std::array<double, kTaxedCharges> taxOpen{};  // statements
  std::string lastPaymentDate;                  // statements
  double lastPaymentAmount = 0;                 // statements
  double unapplied = 0;                         // payments
  bool changed = false;                         // set by every phase that alters an amount
};

struct WorkSet {
  std::vector<WorkItem> items;
  bool anyCredit = false;  // some copied ledger record has a negative open amount
};

// The item of a copied ledger record (a statement or a payment).
WorkItem workItemFromLedger(const records::LedgerRecord& rec);
// Writes the decoded amounts of a changed item back into its record.
void storeChanges(WorkItem& item);

// The kind of a payment of type "R", "F" or "C" with the cost kind at offset 34.
PaymentKind paymentKindOf(char type, char costKind);
// The amount of kinds that belongs to kind.
double& kindAmount(PaymentKinds& kinds, PaymentKind kind);

// The statement-number text read as a number (blanks and text that is no number give 0).
double statementNumberValue(const std::string& text);

}  // namespace receivable
