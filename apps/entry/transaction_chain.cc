#include "apps/entry/transaction_chain.h"

#include "core/records/chain_walk.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"

namespace entry {

std::optional<uint64_t> nthTransaction(records::TransactionFiles& files,
                                       const records::ClientRecordView& client, uint64_t n) {
  const bool fee = files.kind == records::TransactionKind::kFee;
  const size_t nextOffset =
      fee ? records::fee_layout::kNextTrans : records::cost_layout::kNextTrans;
  records::ChainGuard guard(files.transactions.physicalCount(), records::kLocationTransactionChain,
                            files.transactionsName + " chain");
  uint64_t link = records::firstTransaction(client, files.kind);
  for (uint64_t k = 1; link != 0; ++k) {
    guard.check(link);
    files.transactions.read(link);
    if (k == n) return link;
    link = records::getLink(files.transactions.buffer(), nextOffset);
  }
  return std::nullopt;
}

char holdStatusInBuffer(records::TransactionFiles& files) {
  auto rec = files.transactions.buffer();
  if (files.kind == records::TransactionKind::kFee) {
    return records::FeeTransactionView(rec).holdStatus();
  }
  return records::CostTransactionView(rec).holdStatus();
}

FoundTransaction findTransaction(records::TransactionFiles& files,
                                 const records::ClientRecordView& client, uint64_t n) {
  FoundTransaction found;
  found.sequence = n;
  if (n < 1 || static_cast<double>(n) > records::transactionCount(client, files.kind)) return found;
  std::optional<uint64_t> record = nthTransaction(files, client, n);
  if (!record) return found;
  found.record = *record;
  found.status = holdStatusInBuffer(files) == 'D' ? LoadStatus::kDeleted : LoadStatus::kLoaded;
  return found;
}

FoundTransaction browseTransaction(records::TransactionFiles& files,
                                   const records::ClientRecordView& client, uint64_t n,
                                   bool forward) {
  const double count = records::transactionCount(client, files.kind);
  for (;;) {
    if (forward ? static_cast<double>(n) >= count : n <= 1) {
      FoundTransaction beyond;
      beyond.sequence = n;
      return beyond;
    }
    n = forward ? n + 1 : n - 1;
    FoundTransaction found = findTransaction(files, client, n);
    if (found.status != LoadStatus::kDeleted) return found;
  }
}

}  // namespace entry
