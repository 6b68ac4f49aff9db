// The figures of one client on the budget report: what was billed (from the client's ledger
// chain) and what is still in process (from its fee and cost chains) within the date bounds,
// against the client's budget hours and budget amount; and the percentage of a budget.
#pragma once

#include "core/records/client_record.h"
#include "core/records/record_file.h"
#include "core/records/transaction_files.h"
#include "core/report/selections.h"

namespace budpur {

// Amounts in cents, hours in hundredths of an hour.
struct BudgetFigures {
  double billedHours = 0, billedFees = 0, billedExpenses = 0, billedAdvances = 0;
  double progressFeesBilled = 0;
  double wipHours = 0, wipFees = 0, wipExpenses = 0, wipAdvances = 0;
  double hoursBudget = 0, amountBudget = 0;
};

// A client with budget hours and a budget amount both below one unit has no budget.
bool hasBudget(const records::ClientRecordView& client);

// The whole part of x / budget * 100 + 0.5; 0 when the budget is not above 0.
double budgetPercent(double x, double budget);

// The client's figures. Fees: status "D" (billed or deleted), outside the dates, or of a
// progress code are passed over. Costs: status "D", outside the dates, or payments (types 1 to
// 3) are passed over. Ledger: payments and work-in-process records (entry types "R", "F", "C",
// "W"), deleted records and statements dated outside the bounds are passed over. Every chain is
// walked within its file's record count; a chain that loops or leaves its file is damage.
BudgetFigures clientFigures(const records::ClientRecordView& client,
                            records::TransactionFiles& fees, records::TransactionFiles& costs,
                            records::RecordFile& ledger, const report::DateBounds& dates);

}  // namespace budpur
