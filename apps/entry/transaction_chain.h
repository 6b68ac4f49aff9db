// Finding a client's transaction by its sequence number: the n-th record of the client's chain
// from its first transaction along nextTrans. Transactions whose hold status is "D" (billed or
// deleted) cannot be edited on an entry screen: browsing passes over them, asking for one by
// number is refused. Walks are bounded by the file's record count.
#pragma once

#include <cstdint>
#include <optional>

#include "core/records/client_record.h"
#include "core/records/transaction_files.h"

namespace entry {

// The outcome of looking a reference up.
enum class LoadStatus { kLoaded, kNotOnFile, kDeleted };

struct FoundTransaction {
  LoadStatus status = LoadStatus::kNotOnFile;
  uint64_t record = 0;    // kLoaded: its record; the transaction is in the file's buffer
  uint64_t sequence = 0;  // the sequence number looked at last
};

// The record of transaction n (from 1) of the client's chain, read into the buffer; nothing when
// the chain holds fewer.
std::optional<uint64_t> nthTransaction(records::TransactionFiles& files,
                                       const records::ClientRecordView& client, uint64_t n);

// The hold status of the transaction in the file's buffer.
char holdStatusInBuffer(records::TransactionFiles& files);

// Reference n asked for directly: "D" gives kDeleted; above the client's count or past the end of
// the chain kNotOnFile.
FoundTransaction findTransaction(records::TransactionFiles& files,
                                 const records::ClientRecordView& client, uint64_t n);

// The next (forward) or previous transaction from reference n that is not "D", stepping at most
// to the client's count and down to 1; kNotOnFile beyond them, with the reference the steps
// reached as its sequence (the count + 1, or 0; a reference already past the count steps no
// further forward). One walk of the chain, however many "D" transactions it passes over.
FoundTransaction browseTransaction(records::TransactionFiles& files,
                                   const records::ClientRecordView& client, uint64_t n,
                                   bool forward);

}  // namespace entry
