// The seam between the cost entry and its general-ledger journal: the booking a new cost or
// payment gets, and what a stop between its save and its booking left pending.
#include <algorithm>

#include "apps/exp/cost_entry.h"
#include "core/records/client_files.h"
#include "core/records/client_lookup.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/verification_file.h"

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
  const Saved saved =
      p->state == records::pending_booking::kPendingSaved ? Saved::kSaved : pendingWasSaved(*p);
  if (saved == Saved::kNotSaved) {
    journal_->dropPending();
    return;
  }
  journal_->resume(*p, saved == Saved::kUnsure);
}

CostEntry::Saved CostEntry::pendingWasSaved(const journal::PendingBooking& p) {
  records::ClientFiles clients;
  records::TransactionFiles costs;
  records::RecordFile verification;
  clients.open(dataPath_);
  costs.open(dataPath_, records::TransactionKind::kCost);
  verification.open(records::verificationFileName(dataPath_, records::TransactionKind::kCost,
                                                  frame_.stationSuffix()),
                    records::kVerificationRecordLength);
  // The entry the save writes before it raises the list's count.
  uint64_t listed = 0;
  // The entry count comes from a file anybody can write: compared without an overflow.
  const uint64_t listRecords = verification.physicalCount();
  if (listRecords >= 2 && p.verifiedBefore <= listRecords - 2) {
    const records::VerificationEntry e =
        records::readVerificationEntry(verification, p.verifiedBefore + 1);
    if (e.action == 'A') listed = e.record;
  }
  // Only a chain that is plainly the one the save worked on can tell that nothing was saved:
  // the client's record still holds the client and the last cost before the save is in it (a
  // reorganization since renumbers both).
  Saved saved = Saved::kUnsure;
  if (p.clientRecord >= 1 && p.clientRecord <= clients.master.physicalCount()) {
    records::readClient(clients, p.clientRecord);
    const records::ClientRecordView client(clients.master.buffer());
    bool after = p.lastBefore == 0;
    bool found = false;
    records::walkClientTransactions(costs, client, [&](uint64_t record, std::span<uint8_t> t) {
      if (after && std::equal(t.begin(), t.begin() + kKeptBytes, p.transaction.begin()) &&
          t[kSourceOffset] == p.transaction[kSourceOffset]) {
        found = true;
        if (record == listed) saved = Saved::kSaved;
      }
      if (record == p.lastBefore) after = true;
    });
    const bool sameChain =
        after && client.clientNumber() == records::getMbfDouble(p.transaction, 0);
    if (!found && sameChain) saved = Saved::kNotSaved;
  }
  verification.close();
  costs.close();
  clients.close();
  return saved;
}

}  // namespace cost
