#include "apps/wipd/chain_ahead.h"

#include <algorithm>
#include <span>

#include "apps/report/client_walk.h"
#include "apps/report/timekeeper_groups.h"
#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/fee_transaction.h"
#include "core/records/ledger_record.h"

namespace wipd {
namespace {

// The clients read ahead together: enough chains waiting for memory at once to hide its
// latency, few enough records for the caches to keep until the report comes to them.
constexpr size_t kBatchClients = 16;
constexpr size_t kMostCursors = 512;
// A chain is followed no further than this (a damaged chain may loop; the rest of a long one
// is read by the report alone).
constexpr uint32_t kMostSteps = 1024;
// The description lines of a transaction.
constexpr uint32_t kMostLines = 12;

}  // namespace

ChainAhead::ChainAhead(WipFiles& files, const WipOptions& options)
    : files_(files), options_(options), order_(walkSelection(options).order) {
  cursors_.reserve(kMostCursors);
}

records::RecordFile& ChainAhead::fileOf(Chain chain) {
  switch (chain) {
    case Chain::kFee:
      return files_.fees.transactions;
    case Chain::kCost:
      return files_.costs.transactions;
    case Chain::kLedger:
      return files_.ledger;
    case Chain::kFeeLine:
      return files_.fees.lines;
    case Chain::kCostLine:
      break;
  }
  return files_.costs.lines;
}

void ChainAhead::startPass(int t, bool walking) {
  timekeeper_ = t;
  walking_ = walking;
  deferredAt_ = 0;
  expected_.clear();
}

void ChainAhead::defer(uint64_t record, int t) {
  if (t < 0 || t > clientreport::kHighestTimekeeper) return;
  if (deferred_.size() <= static_cast<size_t>(t)) deferred_.resize(static_cast<size_t>(t) + 1);
  deferred_[static_cast<size_t>(t)].push_back(record);
}

uint64_t ChainAhead::following(uint64_t record, const records::ClientRecordView& client) {
  if (walking_) return options_.deleted() ? record + 1 : client.next(order_);
  const size_t t = static_cast<size_t>(timekeeper_);
  if (t >= deferred_.size() || deferredAt_ >= deferred_[t].size()) return 0;
  return deferred_[t][deferredAt_++];
}

void ChainAhead::advance(uint64_t record, const records::ClientRecordView& client) {
  const auto at = std::find(expected_.begin(), expected_.end(), record);
  if (at != expected_.end()) {
    expected_.erase(expected_.begin(), at + 1);
    if (!expected_.empty()) return;
  } else {
    expected_.clear();
    cursors_.clear();
    if (!walking_) {
      // Along the deferred list: on from the entry of this client.
      const size_t t = static_cast<size_t>(timekeeper_);
      if (t < deferred_.size()) {
        const std::vector<uint64_t>& list = deferred_[t];
        const auto from =
            list.begin() + static_cast<std::ptrdiff_t>(std::min(deferredAt_, list.size()));
        const auto here = std::find(from, list.end(), record);
        deferredAt_ =
            here == list.end() ? list.size() : static_cast<size_t>(here - list.begin()) + 1;
      }
    }
    nextClient_ = following(record, client);
  }
  readBatch();
}

void ChainAhead::readBatch() {
  while (expected_.size() < kBatchClients && nextClient_ != 0) {
    aheadOneClient();
    if (nextClient_ != 0) files_.clients.master.prefetchWhole(nextClient_);
  }
  // A step of every chain in turn: while one waits for memory the others' records come too.
  while (!cursors_.empty()) {
    const size_t count = cursors_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      Cursor cursor = cursors_[i];
      if (step(cursor)) cursors_[kept++] = cursor;
    }
    // The chains a step started (description lines) stay behind those of the round.
    cursors_.erase(cursors_.begin() + static_cast<std::ptrdiff_t>(kept),
                   cursors_.begin() + static_cast<std::ptrdiff_t>(count));
  }
}

void ChainAhead::aheadOneClient() {
  const uint64_t record = nextClient_;
  if (!files_.clients.master.peek(record, bytes_)) {
    nextClient_ = 0;
    return;
  }
  const records::ClientRecordView client(bytes_);
  expected_.push_back(record);
  nextClient_ = following(record, client);
  const bool working = options_.working();
  // On the first timekeeper's walk of a grouped report the clients of other timekeepers only
  // go to the order list.
  if (walking_ && !working && options_.grouped() &&
      clientreport::clientTimekeeper(client, options_.timekeeperKind()) != timekeeper_) {
    return;
  }
  if (options_.feesCosts != 'C') follow(Chain::kFee, client.firstFee());
  if (working) return;
  if (options_.feesCosts != 'F') follow(Chain::kCost, client.firstCost());
  follow(Chain::kLedger, client.firstLedger());
}

void ChainAhead::follow(Chain chain, uint64_t record) {
  if (record == 0) return;
  fileOf(chain).prefetchWhole(record);
  if (cursors_.size() < kMostCursors) cursors_.push_back({chain, record, 0});
}

bool ChainAhead::step(Cursor& cursor) {
  std::array<uint8_t, records::kLedgerLength> bytes;
  records::RecordFile& file = fileOf(cursor.chain);
  const std::span<uint8_t> record(bytes.data(), file.recordLength());
  if (!file.peek(cursor.record, record)) return false;
  uint64_t next = 0;
  uint32_t most = kMostSteps;
  switch (cursor.chain) {
    case Chain::kFee: {
      const records::FeeTransactionView fee(record);
      follow(Chain::kFeeLine, fee.firstDesc());
      next = fee.nextTrans();
      break;
    }
    case Chain::kCost: {
      const records::CostTransactionView cost(record);
      follow(Chain::kCostLine, cost.firstDesc());
      next = cost.nextTrans();
      break;
    }
    case Chain::kLedger:
      next = records::LedgerRecord(record).nextLedger();
      break;
    case Chain::kFeeLine:
    case Chain::kCostLine:
      next = records::DescriptionLineView(record).nextDesc();
      most = kMostLines;
      break;
  }
  if (next == 0 || ++cursor.steps >= most) return false;
  cursor.record = next;
  file.prefetchWhole(next);
  return true;
}

}  // namespace wipd
