/*
 * Follows the link stored in each transaction from a client's first record until a link of 0, and
 * hands the transactions out with their sequence in the chain. load() sets the state the other
 * methods use: it tries to copy the whole chain into one byte vector, and kept_ then decides
 * whether forEach() and transaction() serve that copy or go back to the file. The copying and a
 * repeated pass over the file both go through walk(), so they meet the same damage checks.
 */
#include "apps/wipd/chain_records.h"

#include <string>

#include "core/records/amount_check.h"
#include "core/records/cost_transaction.h"
#include "core/records/error_sink.h"
#include "core/records/fee_transaction.h"
#include "core/records/field_store.h"
#include "core/records/number_text.h"

namespace wipd {

ChainRecords::ChainRecords(records::TransactionFiles& files)
    : files_(files),
      length_(records::transactionLength(files.kind)),
      nextOffset_(files.kind == records::TransactionKind::kFee ? records::kFeeNextTransOffset
                                                               : records::kCostNextTransOffset) {}

// count_ is only a remembered size, so a link above it first has the file counted again, and only
// a link above the fresh count is damage. A chain cannot hold more links than the file has
// records: in a file of 50, step 51 proves that some record came twice.
void ChainRecords::checkLink(uint64_t link, uint64_t steps) {
  if (link > count_) count_ = files_.transactions.physicalCount();
  if (link > count_) {
    records::reportDamagedFile(records::kLocationTransactionChain,
                               files_.transactionsName + " chain: link " + std::to_string(link) +
                                   " outside the file of " + std::to_string(count_) + " records");
  }
  if (steps > count_) {
    records::reportDamagedFile(records::kLocationTransactionChain,
                               files_.transactionsName + " chain: the chain loops");
  }
}

void ChainRecords::walk(const std::function<bool(uint64_t, std::span<uint8_t>)>& visit) {
  uint64_t steps = 0;
  for (uint64_t link = first_; link != 0;) {
    checkLink(link, ++steps);
    files_.transactions.read(link);
    const std::span<uint8_t> bytes = files_.transactions.buffer();
    records::checkTransactionAmounts(files_.kind, bytes, link, records::kLocationTransactionChain,
                                     files_.transactionsName);
    // Fees and costs both begin with their client's number.
    const double holder = records::getMbfDouble(bytes, 0);
    if (holder != client_) {
      records::reportDamagedFile(
          records::kLocationTransactionChain,
          files_.transactionsName + " chain of client" + records::numberText(client_) +
              ": record " + std::to_string(link) + " holds client" + records::numberText(holder));
    }
    // The next link is taken before visit runs: bytes is the file's own buffer, and a visitor that
    // reads another record into it would otherwise redirect the walk.
    const uint64_t next = records::getLink(bytes, nextOffset_);
    if (!visit(link, bytes)) return;
    link = next;
  }
}

void ChainRecords::load(uint64_t first, double clientNumber) {
  const bool fees = files_.kind == records::TransactionKind::kFee;
  length_ = records::transactionLength(files_.kind);
  nextOffset_ = fees ? records::kFeeNextTransOffset : records::kCostNextTransOffset;
  first_ = first;
  client_ = clientNumber;
  bytes_.clear();
  records_.clear();
  kept_ = true;
  walk([&](uint64_t record, std::span<uint8_t> bytes) {
    // Tested before the copy, so a chain of exactly 1024 transactions is kept and the 1025th stops
    // the walk.
    if (records_.size() == kKeptChainLength) {
      kept_ = false;
      return false;
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    records_.push_back(record);
    return true;
  });
  if (!kept_) {
    bytes_.clear();
    records_.clear();
    return;
  }
  // The first description line of every transaction, printed with it later.
  const size_t firstDesc = fees ? records::kFeeFirstDescOffset : records::kCostFirstDescOffset;
  for (size_t i = 0; i < records_.size(); ++i) {
    files_.lines.prefetch(
        records::getLink(std::span<uint8_t>(bytes_).subspan(i * length_, length_), firstDesc));
  }
}

void ChainRecords::forEach(const Visit& visit) {
  if (kept_) {
    for (size_t i = 0; i < records_.size(); ++i) {
      visit(i + 1, records_[i], std::span<uint8_t>(bytes_).subspan(i * length_, length_));
    }
    return;
  }
  uint64_t sequence = 0;
  walk([&](uint64_t record, std::span<uint8_t> bytes) {
    visit(++sequence, record, bytes);
    return true;
  });
}

std::span<uint8_t> ChainRecords::transaction(uint64_t sequence, uint64_t record) {
  // Sequence 3 is served from byte 2 * length_ of the kept chain. The record number must match as
  // well, otherwise the file is read.
  if (kept_ && sequence >= 1 && sequence <= records_.size() && records_[sequence - 1] == record) {
    return std::span<uint8_t>(bytes_).subspan((sequence - 1) * length_, length_);
  }
  checkLink(record, 0);
  files_.transactions.read(record);
  records::checkTransactionAmounts(files_.kind, files_.transactions.buffer(), record,
                                   records::kLocationTransactionChain, files_.transactionsName);
  return files_.transactions.buffer();
}

}  // namespace wipd
