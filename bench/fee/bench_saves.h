// What the entry benchmarks share: a fresh bench office, the timing of saves through the entry's
// save, and the timing of the raw record reads and writes one save needs.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/records/transaction_files.h"

namespace feebench {

// Seconds the work takes.
double seconds(const std::function<void()>& work);

// root/name/, emptied and holding the bench office.
std::string freshOffice(const std::string& root, const std::string& name);

// Seconds per save of count saves of transaction (with two description lines) through the
// entry's save on network mode, spread over the bench clients.
double timeSaves(const std::string& dir, records::TransactionKind kind, int mode, int count,
                 std::span<const uint8_t> transaction);

// Seconds per save of the raw reads and writes one save needs, on files opened once: the count
// header read and written, two description lines, the transaction, the previous one read and
// linked, the client read and written, the verification entry and its header; with durable, an
// fdatasync of the five files.
double timeRawWrites(const std::string& dir, size_t transactionLength, int count, bool durable);

}  // namespace feebench
