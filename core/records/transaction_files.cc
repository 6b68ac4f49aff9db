/*
 * Adds, changes, marks deleted and reads the fee or cost transactions of clients, with files.kind
 * choosing the files, record layout and client fields. A client's transactions form a chain from
 * its first link to its last, and each transaction links to its own chain of description lines. An
 * append runs its checks, then writes lines, transaction, counts, the link from the previous
 * transaction and the client record in that order, so a stop partway leaves either unreached
 * records or a state that finishClientAppend can complete. Record buffers are shared between
 * calls, so a read replaces what an earlier one left.
 */
#include "core/records/transaction_files.h"

#include <algorithm>
#include <stdexcept>

#include "core/records/amount_check.h"
#include "core/records/append_slots.h"
#include "core/records/chain_walk.h"
#include "core/records/client_key.h"
#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/fee_transaction.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"
#include "core/records/stopped_append.h"
#include "core/records/transaction_shape.h"
#include "core/records/verification_file.h"

namespace records {
namespace {

bool isFee(const TransactionFiles& files) {
  return files.kind == TransactionKind::kFee;
}

// The two counts of a kind in record 1 of the client key, and the records the two files held
// when the counts were checked against them.
struct Counts {
  // Also the number of the last counted record, since records are numbered from 1 without gaps.
  uint64_t transactions;
  uint64_t lines;
  uint64_t heldTransactions = 0;
  uint64_t heldLines = 0;
};

Counts readCounts(const KeyHeaderView& header, TransactionKind kind) {
  if (kind == TransactionKind::kFee) return {header.feeCount(), header.feeDescCount()};
  return {header.costCount(), header.costDescCount()};
}

// The view is passed by value but writes through to the buffer it was made over, so writeCounts
// can write that buffer afterwards.
void storeCounts(KeyHeaderView header, TransactionKind kind, const Counts& counts) {
  if (kind == TransactionKind::kFee) {
    header.setFeeCount(counts.transactions);
    header.setFeeDescCount(counts.lines);
  } else {
    header.setCostCount(counts.transactions);
    header.setCostDescCount(counts.lines);
  }
}

// A count above the records a file holds would make the next append leave a gap. Returns the
// records the file holds.
uint64_t checkFileCount(RecordFile& file, uint64_t count, const std::string& name) {
  const uint64_t held = file.physicalCount();
  checkCount(count, held, kLocationTransactionCounts, name);
  return held;
}

// Reads record 1 of the client key and checks the two counts of the kind against the files.
Counts readCheckedCounts(ClientFiles& clients, TransactionFiles& files) {
  clients.key.read(1);
  Counts counts = readCounts(KeyHeaderView(clients.key.buffer()), files.kind);
  counts.heldTransactions =
      checkFileCount(files.transactions, counts.transactions, files.transactionsName);
  counts.heldLines = checkFileCount(files.lines, counts.lines, files.linesName);
  return counts;
}

// REQUIRES: the client key's buffer still holds record 1, as readCheckedCounts left it.
void writeCounts(ClientFiles& clients, TransactionKind kind, const Counts& counts) {
  storeCounts(KeyHeaderView(clients.key.buffer()), kind, counts);
  clients.key.write(1);
}

void fillLine(std::span<uint8_t> rec, const std::string& text, uint64_t next) {
  blankFill(rec);
  DescriptionLineView line(rec);
  line.setDescText(text);
  line.setNextDesc(next);
}

void writeLine(TransactionFiles& files, uint64_t record, const std::string& text, uint64_t next) {
  fillLine(files.lines.buffer(), text, next);
  files.lines.write(record);
}

// Writes lines[from .. lines.size()) from the last to the first as new records past the count,
// each linked to the one before it in the file, all in one write; records[k] receives the
// record of line k + 1.
void appendLines(TransactionFiles& files, std::span<const std::string> lines, size_t from,
                 uint64_t& lineCount, std::vector<uint64_t>& records) {
  if (lines.size() <= from) return;
  const size_t length = files.lines.recordLength();
  const uint64_t first = lineCount + 1;
  std::vector<uint8_t> block((lines.size() - from) * length);
  for (size_t j = lines.size(); j > from; --j) {
    const uint64_t next = j < lines.size() ? records[j] : 0;
    records[j - 1] = ++lineCount;
    fillLine(std::span(block).subspan((records[j - 1] - first) * length, length), lines[j - 1],
             next);
  }
  files.lines.writeRecords(first, block);
}

// Fills the transaction buffer for record r of the client's chain.
void prepareNew(TransactionFiles& files, std::span<const uint8_t> transaction,
                const ClientRecordView& client, uint64_t clientRecord, uint64_t firstDesc) {
  const TransactionShape& s = shapeOf(files.kind);
  auto rec = files.transactions.buffer();
  // The copy fits because checkLength has compared the sizes. The fields set below replace
  // whatever the caller's bytes held there.
  std::copy(transaction.begin(), transaction.end(), rec.begin());
  setMbfDouble(rec, s.clientNumber, client.clientNumber());
  setLink(rec, s.nextTrans, 0);
  setLink(rec, s.firstDesc, firstDesc);
  setShortLink(rec, s.clientRecNo, clientRecord);
  rec[s.source] = 'B';
  if (!isFee(files)) {
    CostTransactionView cost(rec);
    cost.setEnteredAmount(cost.amount());
  }
}

// The client's last transaction must end the client's own chain before anything links onto it:
// a link into another client's chain would join the new transaction to that chain and cut off
// the rest of it, and a record past it (a broken-off append the repair could not finish) would
// be cut off. REQUIRES: finishClientAppend ran for the client.
void checkChainEnd(TransactionFiles& files, const ClientRecordView& client, uint64_t count) {
  const TransactionShape& s = shapeOf(files.kind);
  const uint64_t first = firstTransaction(client, files.kind);
  const uint64_t last = lastTransaction(client, files.kind);
  const std::string what =
      files.transactionsName + " chain of client " + numberText(client.clientNumber());
  // A client has both links or neither: first 5 with last 0 is reported, and both 0 is a client
  // without transactions.
  if ((first == 0) != (last == 0)) {
    reportDamagedFile(kLocationTransactionChain, what + ": first link " + std::to_string(first) +
                                                     ", last link " + std::to_string(last));
  }
  if (last == 0) return;
  ChainGuard(count, kLocationTransactionChain, what).check(last);
  // This read fills the transaction buffer, so the new transaction may be prepared only after this
  // check.
  files.transactions.read(last);
  const auto rec = files.transactions.buffer();
  if (getMbfDouble(rec, s.clientNumber) != client.clientNumber()) {
    reportDamagedFile(kLocationTransactionChain, what + ": record " + std::to_string(last) +
                                                     " belongs to client " +
                                                     numberText(getMbfDouble(rec, s.clientNumber)));
  }
  if (getLink(rec, s.nextTrans) != 0) {
    reportDamagedFile(
        kLocationTransactionChain,
        what + ": the last transaction " + std::to_string(last) + " does not end the chain");
  }
}

// Links the client's previous last transaction to the new record r.
// REQUIRES: checkChainEnd passed before anything was written.
void linkPrevious(TransactionFiles& files, uint64_t last, uint64_t r) {
  files.transactions.read(last);
  setLink(files.transactions.buffer(), shapeOf(files.kind).nextTrans, r);
  files.transactions.write(last);
}

void checkClientRecord(ClientFiles& clients, uint64_t clientRecord) {
  ChainGuard(clients.master.physicalCount(), kLocationTransactionChain, clients.masterName)
      .check(clientRecord);
}

// A transaction changed or deleted in place must be a record of its file.
void checkTransactionRecord(TransactionFiles& files, uint64_t record) {
  ChainGuard(files.transactions.physicalCount(), kLocationTransactionChain, files.transactionsName)
      .check(record);
}

// A buffer of another length than the kind's records would be copied past one end or the other.
void checkLength(const TransactionFiles& files, std::span<const uint8_t> transaction) {
  if (transaction.size() != transactionLength(files.kind)) {
    throw std::invalid_argument(files.transactionsName + ": a transaction of " +
                                std::to_string(transaction.size()) + " bytes");
  }
}

}  // namespace

void TransactionFiles::open(std::string_view dataPath, TransactionKind k) {
  kind = k;
  const bool fee = k == TransactionKind::kFee;
  transactionsName = dataFileName(dataPath, fee ? kFeeFileName : kCostFileName);
  linesName = dataFileName(dataPath, fee ? kFeeDescFileName : kCostDescFileName);
  reopen();
}

void TransactionFiles::reopen() {
  close();
  transactions.open(transactionsName, transactionLength(kind));
  lines.open(linesName, kDescriptionLineSize);
}

void TransactionFiles::close() {
  transactions.close();
  lines.close();
}

size_t transactionLength(TransactionKind kind) {
  return kind == TransactionKind::kFee ? kFeeRecordLength : kCostRecordLength;
}

std::string verificationFileName(std::string_view dataPath, TransactionKind kind,
                                 std::string_view stationSuffix) {
  const auto prefix =
      kind == TransactionKind::kFee ? kFeeVerificationPrefix : kCostVerificationPrefix;
  return dataFileName(dataPath, stationFileName(prefix, stationSuffix, ".dta"));
}

std::string scanFileName(std::string_view dataPath, TransactionKind kind,
                         std::string_view stationSuffix) {
  const auto prefix = kind == TransactionKind::kFee ? kFeeScanPrefix : kCostScanPrefix;
  return dataFileName(dataPath, stationFileName(prefix, stationSuffix, ".dta"));
}

// This and the five functions after it choose the fee or cost field of the client record by kind,
// which lets one append routine serve both kinds.
uint64_t firstTransaction(const ClientRecordView& client, TransactionKind kind) {
  return kind == TransactionKind::kFee ? client.firstFee() : client.firstCost();
}

uint64_t lastTransaction(const ClientRecordView& client, TransactionKind kind) {
  return kind == TransactionKind::kFee ? client.lastFee() : client.lastCost();
}

double transactionCount(const ClientRecordView& client, TransactionKind kind) {
  return kind == TransactionKind::kFee ? client.feeCount() : client.costCount();
}

void setFirstTransaction(ClientRecordView& client, TransactionKind kind, uint64_t r) {
  if (kind == TransactionKind::kFee) {
    client.setFirstFee(r);
  } else {
    client.setFirstCost(r);
  }
}

void setLastTransaction(ClientRecordView& client, TransactionKind kind, uint64_t r) {
  if (kind == TransactionKind::kFee) {
    client.setLastFee(r);
  } else {
    client.setLastCost(r);
  }
}

void setTransactionCount(ClientRecordView& client, TransactionKind kind, double n) {
  if (kind == TransactionKind::kFee) {
    client.setFeeCount(n);
  } else {
    client.setCostCount(n);
  }
}

AppendResult appendTransaction(ClientFiles& clients, TransactionFiles& files, uint64_t clientRecord,
                               std::span<const uint8_t> transaction,
                               std::span<const std::string> lines, RecordFile* verification,
                               const std::function<void(double sequence)>& reachable) {
  // The checks up to checkLineSlots come before the new records are written, so a refusal there
  // leaves no part of the new transaction on file.
  checkLength(files, transaction);
  Counts counts = readCheckedCounts(clients, files);
  checkClientRecord(clients, clientRecord);
  // A broken-off append of another client first; the client's own is finished below.
  const uint64_t tailClient = lastCountedClient(files, counts.transactions);
  if (tailClient != clientRecord && tailClient <= clients.master.physicalCount()) {
    finishClientAppend(clients, files, tailClient, counts.transactions);
  }
  checkTransactionSlot(clients, files, counts.transactions, counts.heldTransactions);
  // Besides completing the client's own stopped append, this leaves the client record in the
  // master's buffer, which the view below uses without another read. The last link and the count
  // must be taken after it, since it may change both.
  finishClientAppend(clients, files, clientRecord, counts.transactions);
  ClientRecordView client(clients.master.buffer());
  const uint64_t last = lastTransaction(client, files.kind);
  checkChainEnd(files, client, counts.transactions);
  const uint64_t owners[] = {last};
  checkLineSlots(files, counts.transactions, counts.lines, counts.heldLines, lines.size(), owners);

  std::vector<uint64_t> lineRecords(lines.size());
  appendLines(files, lines, 0, counts.lines, lineRecords);
  const uint64_t firstDesc = lineRecords.empty() ? 0 : lineRecords.front();

  const double sequence = transactionCount(client, files.kind) + 1;
  // The new record directly follows the counted ones: with 40 counted it is record 41.
  const uint64_t r = ++counts.transactions;
  prepareNew(files, transaction, client, clientRecord, firstDesc);
  files.transactions.write(r);
  // Until here the new records lie past the stored counts. The counts must reach the key before
  // the link is written, because finishClientAppend accepts a linked record only up to the count.
  writeCounts(clients, files.kind, counts);

  // From this link on the client's chain leads to the new transaction, so the callback runs here.
  // A client's first transaction has no predecessor and is reached only through the client record,
  // so its callback waits for the master write below.
  if (last != 0) {
    linkPrevious(files, last, r);
    if (reachable) reachable(sequence);
  }
  // The master buffer still holds the client from finishClientAppend, so these setters change it
  // in place and one write stores them together.
  setLastTransaction(client, files.kind, r);
  if (firstTransaction(client, files.kind) == 0) setFirstTransaction(client, files.kind, r);
  setTransactionCount(client, files.kind, sequence);
  clients.master.write(clientRecord);
  if (last == 0 && reachable) reachable(sequence);

  if (verification != nullptr) verifyAppend(*verification, 'A', sequence, r);
  return {r, sequence};
}

void rewriteTransaction(ClientFiles& clients, TransactionFiles& files, uint64_t record,
                        std::span<const uint8_t> transaction, std::span<const std::string> lines,
                        std::span<const uint64_t> oldLineRecords, uint64_t clientRecord) {
  checkLength(files, transaction);
  checkTransactionRecord(files, record);
  std::vector<std::string> used(lines.begin(), lines.end());
  // An empty list becomes one empty line, so lineRecords.front() below exists and the rewritten
  // transaction has a line record.
  if (used.empty()) used.emplace_back();
  // With 2 old records and 3 new lines, 2 are reused and 1 is appended. With 3 old and 2 new, the
  // third old record stays in the file but the new chain ends before it.
  const size_t reused = std::min(oldLineRecords.size(), used.size());
  ChainGuard lineGuard(files.lines.physicalCount(), kLocationDescriptionChain, files.linesName);
  // All the records to be overwritten are checked before the first is written.
  for (size_t j = 0; j < reused; ++j) lineGuard.check(oldLineRecords[j]);
  std::vector<uint64_t> lineRecords(used.size());
  // Extra lines are written and counted before the reused ones link to them: the last reused line
  // needs lineRecords[reused] as its next.
  if (used.size() > reused) {
    Counts counts = readCheckedCounts(clients, files);
    const uint64_t owners[] = {record};
    checkLineSlots(files, counts.transactions, counts.lines, counts.heldLines, used.size() - reused,
                   owners);
    appendLines(files, used, reused, counts.lines, lineRecords);
    writeCounts(clients, files.kind, counts);
  }
  // Backwards again, because each line stores the record of the line after it; the last one gets
  // 0.
  for (size_t j = reused; j > 0; --j) {
    lineRecords[j - 1] = oldLineRecords[j - 1];
    writeLine(files, lineRecords[j - 1], used[j - 1], j < used.size() ? lineRecords[j] : 0);
  }

  files.transactions.read(record);
  auto rec = files.transactions.buffer();
  // Only the edited parts are taken from the caller. The rest keeps its stored values: for a fee
  // what follows the edited width, for a cost the stretch between head and tail.
  if (isFee(files)) {
    std::copy_n(transaction.begin(), kFeeEditedWidth, rec.begin());
  } else {
    std::copy_n(transaction.begin(), kCostEditedHeadWidth, rec.begin());
    std::copy(transaction.begin() + kCostEditedTailOffset, transaction.end(),
              rec.begin() + kCostEditedTailOffset);
  }
  const TransactionShape& s = shapeOf(files.kind);
  // Set after the copy, which may have brought in other values for these two fields.
  setLink(rec, s.firstDesc, lineRecords.front());
  setShortLink(rec, s.clientRecNo, clientRecord);
  files.transactions.write(record);
}

// Deletes by marking only: the record keeps its place, its link and its lines, and neither the
// counts nor the chain change, so walkClientTransactions still visits it and a visitor must look
// at the marks itself.
void deleteTransaction(TransactionFiles& files, uint64_t record, uint64_t clientRecord) {
  const TransactionShape& s = shapeOf(files.kind);
  checkTransactionRecord(files, record);
  files.transactions.read(record);
  auto rec = files.transactions.buffer();
  rec[s.holdStatus] = 'D';
  rec[s.deletedFlag] = 'Y';
  // A clientRecord of 0 leaves the stored client link as it is.
  if (clientRecord != 0) setShortLink(rec, s.clientRecNo, clientRecord);
  files.transactions.write(record);
}

void readTransaction(TransactionFiles& files, uint64_t record) {
  files.transactions.read(record);
}

std::vector<StoredLine> readLines(TransactionFiles& files, uint64_t firstDesc) {
  std::vector<StoredLine> out;
  if (firstDesc == 0) return out;
  const std::string what = files.linesName + " description chain";
  ChainGuard guard(files.lines, firstDesc, kLocationDescriptionChain, what);
  // Reading stops at kMaxDescriptionLines even when the last line read links further, and the rest
  // of the chain is left out.
  for (uint64_t link = firstDesc; link != 0 && out.size() < kMaxDescriptionLines;) {
    guard.check(link);
    // A link to a record already collected means the chain has turned back on itself; without this
    // test the same lines would repeat up to the limit.
    if (std::any_of(out.begin(), out.end(),
                    [&](const StoredLine& l) { return l.record == link; })) {
      reportDamagedFile(kLocationDescriptionChain, what + ": the chain loops");
    }
    files.lines.read(link);
    const DescriptionLineView line(files.lines.buffer());
    out.push_back({link, line.descText()});
    // The view looks into the shared line buffer, so the link must be taken before the next pass
    // reads over it.
    link = line.nextDesc();
  }
  return out;
}

void walkClientTransactions(
    TransactionFiles& files, const ClientRecordView& client,
    const std::function<void(uint64_t record, std::span<uint8_t> transaction)>& visit) {
  const size_t nextOffset = shapeOf(files.kind).nextTrans;
  const uint64_t first = firstTransaction(client, files.kind);
  ChainGuard guard(files.transactions, first, kLocationTransactionChain,
                   files.transactionsName + " chain");
  // A first link of 0 is a client with no transactions, and visit is not called.
  for (uint64_t link = first; link != 0;) {
    guard.check(link);
    files.transactions.read(link);
    checkTransactionAmounts(files.kind, files.transactions.buffer(), link,
                            kLocationTransactionChain, files.transactionsName);
    // A transaction of another client is a link into that client's chain.
    const double holder =
        getMbfDouble(files.transactions.buffer(), shapeOf(files.kind).clientNumber);
    if (holder != client.clientNumber()) {
      reportDamagedFile(kLocationTransactionChain, files.transactionsName + " chain of client" +
                                                       numberText(client.clientNumber()) +
                                                       ": record " + std::to_string(link) +
                                                       " holds client" + numberText(holder));
    }
    // Taken before visit, which gets the buffer writable and may read other records through it.
    // The walk therefore follows the link as stored on file.
    const uint64_t next = getLink(files.transactions.buffer(), nextOffset);
    visit(link, files.transactions.buffer());
    link = next;
  }
}

}  // namespace records
