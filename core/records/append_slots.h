// The records an append is about to write past the counts (the transaction at count + 1, the
// description lines from count + 1 on) must be free: unwritten, or the stale rest of a stopped
// save that nothing links to, which the append takes over. A record there that a chain still
// reaches means the count is below the records in use (a damaged count, a header copied during
// a save); writing over it would join two chains, so it is reported as a damaged file (error 63,
// naming the file and the record) before anything is written. Only records the files hold are
// looked at (a link past the end of a file is not looked for), and only when a file holds
// records past its count: then the check reads records near the end of the files and the chain
// of the one client that claims the slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/records/client_files.h"
#include "core/records/transaction_files.h"

namespace records {

// Checks the transaction record count + 1; held is the records the transaction file holds.
// Leaves the buffers of the transaction file and the client master changed.
void checkTransactionSlot(ClientFiles& clients, TransactionFiles& files, uint64_t count,
                          uint64_t held);

// Checks the newLines description records from lineCount + 1 on against the lines of the latest
// transaction with lines up to count (a few records back) and of owners, transactions on file
// (0 = none); heldLines is the records the description file holds. Leaves the buffer of the
// transaction file changed.
void checkLineSlots(TransactionFiles& files, uint64_t count, uint64_t lineCount, uint64_t heldLines,
                    size_t newLines, std::span<const uint64_t> owners);

}  // namespace records
