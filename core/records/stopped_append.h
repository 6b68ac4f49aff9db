// An append broken off between the link from the client's last transaction and the write of the
// client record (a stop, a full disk) leaves the new transaction complete, counted and reached
// by the client's chain, while the client's last link and count still stand as before. The
// record is on file from the link on, and the user is told so; finishing the append makes the
// client's last link and count say it too. Appends write the counts before they link, so until
// the next append of the kind the broken-off transaction is the file's last counted record.
#pragma once

#include <cstdint>

#include "core/records/client_files.h"
#include "core/records/transaction_files.h"

namespace records {

// Finishes the broken-off append of client clientRecord: when its last transaction links to a
// record of the client within count that ends the chain, that record becomes the client's last
// transaction and the client's count is raised by one. True when the client was written.
// REQUIRES: clientRecord is 0 or a record of the client master.
// Anything else is left for the chain checks of the next append to report. Leaves the client
// record in the master's buffer.
bool finishClientAppend(ClientFiles& clients, TransactionFiles& files, uint64_t clientRecord,
                        uint64_t count);

// The client record that transaction record count (the file's last counted record) names, 0
// when there is none. REQUIRES: count is at most the records of the transaction file.
uint64_t lastCountedClient(TransactionFiles& files, uint64_t count);

// Reads the kind's transaction count from record 1 of the client key and finishes the
// broken-off append of the last counted record, if there is one. REQUIRES: the caller holds
// lock 1 on a network.
bool finishStoppedAppend(ClientFiles& clients, TransactionFiles& files);

}  // namespace records
