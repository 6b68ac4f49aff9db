// The seam between the cost entry and its general-ledger journal: the booking a new cost or
// payment gets, and what a stop between its save and its booking left pending.
#include <algorithm>

#include "apps/exp/cost_entry.h"
#include "core/records/client_files.h"
#include "core/records/client_lookup.h"
#include "core/records/field_store.h"

namespace cost {
namespace {

// The bytes a saved transaction keeps as they were handed to the save: clientNumber to
// salesTaxCode, and the source.
constexpr size_t kKeptBytes = 30;
constexpr size_t kSourceOffset = 56;

}  // namespace

journal::JournalTransaction CostEntry::journalTransaction() {
  journal::JournalTransaction t;
  t.debit =
      journal::prepareLine(tcode_.glAccountA(), frame_.handover().glJournalNumber(),
                           trans().transDate(), client().clientNumber(),
                           frame_.clientNumberLayout(), descriptionLines()[0], trans().amount());
  t.creditAccount = tcode_.glAccountB();
  t.amount = trans().amount();
  if (isPayment()) {
    balance_.figures(frame_, client(), files_.transactions);
    t.receivable = journal::ReceivablePosition{balance_.aging(), balance_.lastStatementDate()};
  }
  return t;
}

void CostEntry::resumePendingBooking() {
  std::optional<journal::PendingBooking> p = journal_->pendingFromLastRun();
  if (!p) return;
  if (p->state == journal::kPendingSaving && !pendingWasSaved(*p)) {
    journal_->dropPending();
    return;
  }
  journal_->resume(*p);
}

bool CostEntry::pendingWasSaved(const journal::PendingBooking& p) {
  records::ClientFiles clients;
  records::TransactionFiles costs;
  clients.open(dataPath_);
  costs.open(dataPath_, records::TransactionKind::kCost);
  bool saved = false;
  if (p.clientRecord >= 1 && p.clientRecord <= clients.master.physicalCount()) {
    records::readClient(clients, p.clientRecord);
    const records::ClientRecordView client(clients.master.buffer());
    bool after = p.lastBefore == 0;
    records::walkClientTransactions(costs, client, [&](uint64_t record, std::span<uint8_t> t) {
      if (after && std::equal(t.begin(), t.begin() + kKeptBytes, p.transaction.begin()) &&
          t[kSourceOffset] == p.transaction[kSourceOffset]) {
        saved = true;
      }
      if (record == p.lastBefore) after = true;
    });
  }
  costs.close();
  clients.close();
  return saved;
}

}  // namespace cost
