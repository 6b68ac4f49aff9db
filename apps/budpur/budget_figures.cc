/*
 * Works out one client's budget figures from three chains: unbilled fees, unbilled costs and the
 * ledger. clientFigures starts from zeroed sums and passes them through three functions that add
 * to separate fields, so the order of those calls does not matter. The same date bounds apply to
 * all three.
 */
#include "apps/budpur/budget_figures.h"

#include <cmath>
#include <string>

#include "core/records/chain_walk.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/header_count.h"
#include "core/records/ledger_record.h"
#include "core/records/number_text.h"

namespace budpur {
namespace {

constexpr int kLocationBudgetLedger = 8101;
constexpr char kProgressType = '6';

bool done(char holdStatus) {
  return holdStatus == 'D';
}

void addFees(const records::ClientRecordView& client, records::TransactionFiles& fees,
             const report::DateBounds& dates, BudgetFigures& f) {
  records::walkClientTransactions(fees, client, [&](uint64_t, std::span<uint8_t> bytes) {
    const records::FeeTransactionView fee(bytes);
    if (done(fee.holdStatus()) || !dates.contains(fee.transDate()) ||
        fee.transType() == kProgressType) {
      return;
    }
    f.wipHours += fee.hours();
    f.wipFees += fee.amount();
  });
}

// Kind 'E' adds to the expenses, and any other kind counts as an advance.
void addCosts(const records::ClientRecordView& client, records::TransactionFiles& costs,
              const report::DateBounds& dates, BudgetFigures& f) {
  records::walkClientTransactions(costs, client, [&](uint64_t, std::span<uint8_t> bytes) {
    const records::CostTransactionView cost(bytes);
    const char type = cost.transType();
    if (done(cost.holdStatus()) || !dates.contains(cost.transDate()) ||
        (type >= '1' && type <= '3')) {
      return;
    }
    (cost.costKind() == 'E' ? f.wipExpenses : f.wipAdvances) += cost.amount();
  });
}

bool isPaymentOrWork(char entryType) {
  return entryType == 'R' || entryType == 'F' || entryType == 'C' || entryType == 'W';
}

// Fees of a ledger record of kind 'P' go to progressFeesBilled and so stay out of billedFees,
// while its hours, expenses and advances join the ordinary billed sums.
void addBilled(const records::ClientRecordView& client, records::RecordFile& ledger,
               const report::DateBounds& dates, BudgetFigures& f) {
  // The header occupies record 1, so a count of 50 allows record numbers up to 51.
  const uint64_t records = records::readHeaderCount(ledger) + 1;
  records::ChainGuard guard(
      records, kLocationBudgetLedger,
      "qkledger.dta chain of client" + records::numberText(client.clientNumber()));
  // A link of 0 ends the chain, and a client whose first link is 0 adds nothing.
  for (uint64_t n = client.firstLedger(); n != 0;) {
    guard.check(n);
    ledger.read(n);
    const records::LedgerRecord rec(ledger.buffer());
    // The next link is taken before the tests below; otherwise a skipped record would be read
    // again instead of its successor.
    n = rec.nextLedger();
    if (rec.ledgerStatus() == 'D' || isPaymentOrWork(rec.entryType()) ||
        !dates.contains(rec.ledgerDate())) {
      continue;
    }
    f.billedHours += rec.billableHours();
    f.billedExpenses += rec.expensesBilled();
    f.billedAdvances += rec.advancesBilled();
    (rec.ledgerKind() == 'P' ? f.progressFeesBilled : f.billedFees) += rec.feesBilled();
  }
}

}  // namespace

// One budget is enough. A client with hours only is still reported, and its amount percentages
// come out as 0.
bool hasBudget(const records::ClientRecordView& client) {
  return client.amountBudget() >= 1 || client.hoursBudget() >= 1;
}

double budgetPercent(double x, double budget) {
  // Written as a negation so that a budget that is not a number gives 0 as well.
  if (!(budget > 0)) return 0;
  // Rounds to the nearest whole percent, with halves going up: 1234 of 5000 is 24.68 and gives 25,
  // while -50 of 400 is -12.5 and gives -12. Results above 100 are not capped.
  return std::floor(x / budget * 100 + 0.5);
}

BudgetFigures clientFigures(const records::ClientRecordView& client,
                            records::TransactionFiles& fees, records::TransactionFiles& costs,
                            records::RecordFile& ledger, const report::DateBounds& dates) {
  BudgetFigures f;
  f.hoursBudget = client.hoursBudget();
  f.amountBudget = client.amountBudget();
  addFees(client, fees, dates, f);
  addCosts(client, costs, dates, f);
  addBilled(client, ledger, dates, f);
  return f;
}

}  // namespace budpur
