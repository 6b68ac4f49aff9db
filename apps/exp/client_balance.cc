/*
 * Computes what a client owes in fees, costs and finance charges and derives the screen row and
 * the credit limit from it. compute runs the receivable computation and then collects the unbilled
 * finance-charge credits, both under one lock, and sets computed_ last. show and figures call it
 * when that flag is clear, and creditLimit goes through figures, so the order of calls does not
 * matter once reset has been called for a new client. Amounts are held in cents.
 */
#include "apps/exp/client_balance.h"

#include <cmath>
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/exp/cost_layout.h"
#include "core/receivable/receivable_balance.h"
#include "core/receivable/receivable_request.h"
#include "core/records/cost_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/ledger_work_file.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"

namespace cost {
namespace {

// An amount in cents in the form "########.##".
std::string money(double cents) {
  char text[64];
  // 123456 cents become "    1234.56"; a longer amount widens the text and is not cut.
  std::snprintf(text, sizeof text, "%11.2f", cents / 100);
  return text;
}

// A finance-charge credit entered and not billed yet counts against the balance due as the
// unbilled payments do.
bool isUnbilledCredit(const records::CostTransactionView& t) {
  const char status = t.holdStatus();
  return t.transType() == '9' && t.amount() != 0 && (status == 'P' || status == 'U');
}

}  // namespace

void ClientBalance::compute(console::Frame& frame, const records::ClientRecordView& client,
                            records::TransactionFiles& costs) {
  const std::string dataPath = frame.handover().dataPath();
  const console::HandoverValues& values = frame.handover();
  const receivable::ReceivableRequest request =
      receivable::requestForClient(client, {values.agingLimits(), values.salesTaxRates()},
                                   receivable::sortingForm(values.todayDate()));
  // Other stations append to the chains while they save; under their lock the chains read
  // stand still, so that a link to a record written since the walk began is no damage.
  records::acquireLock(records::kLockSuiteData, frame.networkMode());
  // An exception must not leave the lock held, so the catch block releases all locks and passes it
  // on. computed_ is then still false, and the next call computes again.
  try {
    records::RecordFile ledger, work;
    ledger.open(records::dataFileName(dataPath, records::kLedgerFileName),
                records::kLedgerRecordLength);
    work.open(records::dataFileName(dataPath, records::ledgerWorkFileName(frame.stationSuffix())),
              records::kLedgerRecordLength);
    const receivable::ReceivableResult result =
        receivable::computeReceivableBalance(request, ledger, work, costs.transactions);
    work.close();
    ledger.close();
    figures_ = {result.aging.fees(), result.aging.costs(), result.aging.finChg()};
    aging_ = result.aging;
    lastStatementDate_ = result.ledger.latestStatementDate;
    // The object serves one client after another, so the credits of an earlier computation must go
    // before the walk adds new ones.
    unbilledCredits_.clear();
    records::walkClientTransactions(costs, client, [&](uint64_t record, std::span<uint8_t> bytes) {
      const records::CostTransactionView t(bytes);
      if (isUnbilledCredit(t)) unbilledCredits_.emplace_back(record, t.amount());
    });
  } catch (...) {
    records::releaseAllLocks();
    throw;
  }
  records::releaseLock(records::kLockSuiteData, frame.networkMode());
  computed_ = true;
}

const BalanceFigures& ClientBalance::figures(console::Frame& frame,
                                             const records::ClientRecordView& client,
                                             records::TransactionFiles& costs) {
  if (!computed_) compute(frame, client, costs);
  return figures_;
}

void ClientBalance::show(console::Frame& frame, const records::ClientRecordView& client,
                         records::TransactionFiles& costs) {
  if (!computed_) {
    // Written before compute starts, so that the row already says what is going on while the files
    // are read.
    entry::writeNormal(frame, kBalanceRow, entry::padded(kCalculating, kBalanceRowWidth));
    compute(frame, client, costs);
  }
  // The notice fills the same row, so the row is blanked before the labels and figures go on; they
  // do not cover all of it.
  entry::writeNormal(frame, kBalanceRow, std::string(kBalanceRowWidth, ' '));
  entry::writeNormal(frame, kBalanceRow, "FEES:");
  entry::writeNormal(frame, kCostsLabelPosition, "COSTS:");
  entry::writeNormal(frame, kFinChgLabelPosition, "FIN CHG:");
  entry::writeNormal(frame, kBalDueLabelPosition, "BAL DUE:");
  entry::writeHighlight(frame, kFeesPosition, money(figures_.fees));
  entry::writeHighlight(frame, kCostsPosition, money(figures_.costs));
  entry::writeHighlight(frame, kFinChgPosition, money(figures_.finChg));
  entry::writeHighlight(frame, kBalDuePosition, money(figures_.due()));
}

double ClientBalance::creditLimit(console::Frame& frame, const records::ClientRecordView& client,
                                  records::TransactionFiles& costs, uint64_t record) {
  double limit = figures(frame, client, costs).due();
  for (const auto& [r, amount] : unbilledCredits_) {
    // Credits are stored as negative amounts, so adding them lowers the limit. With 10000 due,
    // -2500 in record 12 and -1000 in record 15, the limit for record 15 is 7500: its own old
    // amount must not count against its new one.
    if (r != record) limit += amount;
  }
  return limit;
}

double unitsAmount(double unitsHundredths, double rateTenths) {
  // Hundredths times tenths make thousandths of a cent; adding 500 before the floor rounds to the
  // nearest cent. 150 (1.5 units) at 125 (12.5 cents) gives (18750 + 500) / 1000 = 19.25, so 19.
  // An exact half goes up, also below zero: -18.5 becomes -18.
  return std::floor((std::round(unitsHundredths) * rateTenths + 500) / 1000);
}

}  // namespace cost
