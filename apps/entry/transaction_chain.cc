/*
 * Finds transactions by walking the client's linked records, where a sequence number is simply a
 * place in the chain. Lookup and browsing share walkChain, which leaves the accepted record in the
 * file's buffer, where holdStatusInBuffer tests it. The client's count limits the answers and a
 * link of 0 ends the chain; the two may disagree, and both cases are handled.
 */
#include "apps/entry/transaction_chain.h"

#include <algorithm>

#include "core/records/chain_walk.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"

namespace entry {
namespace {

// Reads the client's chain from its first transaction into the buffer, one record after the
// other, and calls stop(k, record) for the k-th; returns the record stop accepted, 0 when the
// chain ended first. One walk serves a whole browse step, however many records it passes over.
template <typename Stop>
uint64_t walkChain(records::TransactionFiles& files, const records::ClientRecordView& client,
                   Stop stop) {
  const bool fee = files.kind == records::TransactionKind::kFee;
  const size_t nextOffset = fee ? records::kFeeNextTransOffset : records::kCostNextTransOffset;
  records::ChainGuard guard(files.transactions.physicalCount(), records::kLocationTransactionChain,
                            files.transactionsName + " chain");
  uint64_t link = records::firstTransaction(client, files.kind);
  for (uint64_t k = 1; link != 0; ++k) {
    // The loop itself ends only at link 0 or when stop accepts, so the guard is what bounds a
    // chain that runs back into itself.
    guard.check(link);
    files.transactions.read(link);
    // stop may test the buffer but must not read another record into it, since the next link is
    // taken from there.
    if (stop(k, link)) return link;
    link = records::getLink(files.transactions.buffer(), nextOffset);
  }
  return 0;
}

FoundTransaction loaded(uint64_t record, uint64_t sequence) {
  FoundTransaction found;
  found.status = LoadStatus::kLoaded;
  found.record = record;
  found.sequence = sequence;
  return found;
}

}  // namespace

std::optional<uint64_t> nthTransaction(records::TransactionFiles& files,
                                       const records::ClientRecordView& client, uint64_t n) {
  uint64_t record = walkChain(files, client, [n](uint64_t k, uint64_t) { return k == n; });
  if (record == 0) return std::nullopt;
  return record;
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
  // A number out of range costs no reads and returns the default kNotOnFile.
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
  FoundTransaction beyond;
  beyond.sequence = n;
  if (forward) {
    if (static_cast<double>(n) > count) return beyond;
    beyond.sequence = n + 1;
    if (static_cast<double>(n) == count) return beyond;
    uint64_t sequence = 0;
    uint64_t record = walkChain(files, client, [&](uint64_t k, uint64_t) {
      sequence = k;
      // The first record past the count also stops the walk: with a count of 5 and a longer chain
      // it ends at 6, which the test below turns down.
      return static_cast<double>(k) > count || (k > n && holdStatusInBuffer(files) != 'D');
    });
    if (record != 0 && static_cast<double>(sequence) <= count) return loaded(record, sequence);
    // Past the count, or past the end of a chain shorter than the count.
    beyond.sequence = std::max(n + 1, record == 0 ? sequence + 1 : sequence);
    return beyond;
  }
  if (n == 0) return beyond;
  beyond.sequence = n - 1;
  // With a count of 5, going back from 6 searches from 5 down, but going back from 8 only reports
  // 7 as not on file.
  if (n == 1 || static_cast<double>(n - 1) > count) return beyond;
  uint64_t best = 0;
  uint64_t bestSequence = 0;
  // The walk runs forward from the start and remembers the latest record that is not "D": from 5,
  // with 3 and 4 "D" and 2 not, it stops at 4 with best at 2.
  uint64_t record = walkChain(files, client, [&](uint64_t k, uint64_t link) {
    if (holdStatusInBuffer(files) != 'D') {
      best = link;
      bestSequence = k;
    }
    return k == n - 1;
  });
  if (record == 0) return beyond;
  if (best == 0) {
    beyond.sequence = 0;
    return beyond;
  }
  // The walk may have read "D" records after best, so best is read again; loadStored copies
  // whatever the buffer holds.
  files.transactions.read(best);
  return loaded(best, bestSequence);
}

}  // namespace entry
