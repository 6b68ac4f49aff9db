#include "core/records/stopped_append.h"

#include "core/records/client_key.h"
#include "core/records/field_store.h"
#include "core/records/transaction_shape.h"

namespace records {

bool finishClientAppend(ClientFiles& clients, TransactionFiles& files, uint64_t clientRecord,
                        uint64_t count) {
  if (clientRecord == 0 || clientRecord > clients.master.physicalCount()) return false;
  clients.master.read(clientRecord);
  ClientRecordView client(clients.master.buffer());
  const TransactionShape& s = shapeOf(files.kind);
  const uint64_t last = lastTransaction(client, files.kind);
  if (last == 0 || last >= count) return false;
  files.transactions.read(last);
  const uint64_t next = getLink(files.transactions.buffer(), s.nextTrans);
  // Appends take ever higher records, so the one past the last lies above it (a damaged link
  // reads above every count).
  if (next <= last || next > count) return false;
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

bool finishStoppedAppend(ClientFiles& clients, TransactionFiles& files, uint64_t count) {
  if (count == 0 || count > files.transactions.physicalCount()) return false;
  files.transactions.read(count);
  const uint64_t clientRecord =
      getShortLink(files.transactions.buffer(), shapeOf(files.kind).clientRecNo);
  return finishClientAppend(clients, files, clientRecord, count);
}

bool finishStoppedAppend(ClientFiles& clients, TransactionFiles& files) {
  if (clients.key.physicalCount() == 0) return false;
  clients.key.read(1);
  const KeyHeaderView header(clients.key.buffer());
  const uint64_t count =
      files.kind == TransactionKind::kFee ? header.feeCount() : header.costCount();
  return finishStoppedAppend(clients, files, count);
}

}  // namespace records
