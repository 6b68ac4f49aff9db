// The figures of a client's recap, worked out from the section totals and the client's
// receivable balance: work in process, previous balance, payments and credits, balance due, the
// aging label and which aging periods print, billed work and what of it is paid.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "apps/wipd/client_totals.h"
#include "core/receivable/receivable_result.h"

namespace wipd {

struct RecapFigures {
  double fees = 0;  // billable fees
  double expenses = 0;
  double advances = 0;
  double totalWip = 0;
  double previousBalance = 0;
  double paymentsCredits = 0;  // the credits (negative) less the payments
  double balanceDue = 0;
  double total = 0;
};

// The balance of the ledger before the payments entered since the last bill: the seven open
// totals less the payments of the ledger not yet applied, both as the ledger walk found them.
double previousBalance(const receivable::ReceivableResult& balance);

// Every figure rounded to a whole cent.
RecapFigures recapFigures(const ClientTotals& totals, double previousBalance);

// "0", then for each further period that prints "/" and its first day (the last positive limit
// before it + 1), then ":" ("0/31/61/91:"); one entry over each amount.
std::string agingLabel(const std::array<int, 6>& limits);
// The aging periods (1 to 6) whose amounts print under the label, one per label entry: period 1,
// each period 2 to 5 whose limit is above 0, and the period after the last positive limit.
std::vector<int> agingPeriods(const std::array<int, 6>& limits);
// The open amount of one period: the sum of its four columns.
double periodAmount(const receivable::AgingMatrix& aging, int period);

// Billed work: the billed fees and fee tax of "P"-flagged statements.
double billedWork(const receivable::ReceivableResult& balance);
// What of the billed work is paid: billed work less what of it is still open (the open fees and
// fee tax, at most the billed work, at least 0).
double billedWorkPaid(const receivable::ReceivableResult& balance);

}  // namespace wipd
