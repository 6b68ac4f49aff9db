// The transactions of one client's fee or cost chain, read once for all the sections that walk
// it: a chain of up to 1024 transactions is kept in memory; a longer one is walked again from
// its file by each section and its transactions are read again by record. Every link is checked
// against the file's record count (read again when a link lies beyond it, since other stations
// append while a report runs) and the walk against looping: damage ends through the error trap.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/records/transaction_files.h"

namespace wipd {

inline constexpr size_t kKeptChainLength = 1024;

class ChainRecords {
 public:
  // files: opened before the first load.
  explicit ChainRecords(records::TransactionFiles& files);

  // Reads the chain of client clientNumber from its first transaction (0 = none). A transaction
  // of another client on the way is damage: the chain runs into another client's.
  void load(uint64_t first, double clientNumber);
  // visit(sequence from 1, record, bytes) for each transaction in chain order.
  using Visit = std::function<void(uint64_t sequence, uint64_t record, std::span<uint8_t>)>;
  void forEach(const Visit& visit);
  // The bytes of the transaction at sequence (from 1) of the chain, stored in record; valid
  // until the next call.
  std::span<uint8_t> transaction(uint64_t sequence, uint64_t record);

 private:
  // Walks the chain from first_; visit returns false to stop.
  void walk(const std::function<bool(uint64_t record, std::span<uint8_t>)>& visit);
  void checkLink(uint64_t link, uint64_t steps);

  records::TransactionFiles& files_;
  size_t length_ = 0;
  size_t nextOffset_ = 0;
  uint64_t count_ = 0;  // records of the file as last looked at
  uint64_t first_ = 0;
  double client_ = 0;
  bool kept_ = false;
  std::vector<uint8_t> bytes_;     // the kept chain, length_ bytes a transaction
  std::vector<uint64_t> records_;  // their record numbers
};

}  // namespace wipd
