/*
 * Completes an append that stopped after the new transaction was linked but before the client
 * record was written. finishStoppedAppend takes the kind's count from the client key,
 * lastCountedClient turns it into a client record, and finishClientAppend tests that client's
 * chain and moves its last link and count forward.
 */
#include "core/records/stopped_append.h"

#include "core/records/client_key.h"
#include "core/records/field_store.h"
#include "core/records/transaction_shape.h"

namespace records {

bool finishClientAppend(ClientFiles& clients, TransactionFiles& files, uint64_t clientRecord,
                        uint64_t count) {
  if (clientRecord == 0) return false;
  clients.master.read(clientRecord);
  ClientRecordView client(clients.master.buffer());
  const TransactionShape& s = shapeOf(files.kind);
  const uint64_t last = lastTransaction(client, files.kind);
  // With last 7 and count 9, only records 8 and 9 can be the missed one; with last equal to count,
  // nothing counted lies past it.
  if (last == 0 || last >= count) return false;
  files.transactions.read(last);
  const uint64_t next = getLink(files.transactions.buffer(), s.nextTrans);
  // Appends take ever higher records, so the one past the last lies above it (a damaged link
  // reads above every count).
  if (next <= last || next > count) return false;
  // This read replaces the last transaction in the shared buffer, so its link was taken out first.
  files.transactions.read(next);
  const auto rec = files.transactions.buffer();
  if (getMbfDouble(rec, s.clientNumber) != client.clientNumber() ||
      getShortLink(rec, s.clientRecNo) != clientRecord || getLink(rec, s.nextTrans) != 0) {
    return false;
  }
  setLastTransaction(client, files.kind, next);
  setTransactionCount(client, files.kind, transactionCount(client, files.kind) + 1);
  clients.master.write(clientRecord);
  return true;
}

uint64_t lastCountedClient(TransactionFiles& files, uint64_t count) {
  if (count == 0) return 0;
  files.transactions.read(count);
  return getShortLink(files.transactions.buffer(), shapeOf(files.kind).clientRecNo);
}

bool finishStoppedAppend(ClientFiles& clients, TransactionFiles& files) {
  if (clients.key.physicalCount() == 0) return false;
  clients.key.read(1);
  const KeyHeaderView header(clients.key.buffer());
  const uint64_t count =
      files.kind == TransactionKind::kFee ? header.feeCount() : header.costCount();
  if (count > files.transactions.physicalCount()) return false;  // the next save reports it
  const uint64_t clientRecord = lastCountedClient(files, count);
  // A client number of 0 passes here and is turned away by finishClientAppend.
  if (clientRecord > clients.master.physicalCount()) return false;
  return finishClientAppend(clients, files, clientRecord, count);
}

}  // namespace records
