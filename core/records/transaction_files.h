// Fee and cost transactions with their description lines: appending a transaction to the end
// of its client's chain, rewriting and deleting one in place, and reading transactions, their
// lines and a client's chain. The counts of the four files live in record 1 of the client key.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/client_files.h"
#include "core/records/client_record.h"
#include "core/records/record_file.h"

namespace records {

enum class TransactionKind { kFee, kCost };

// The transaction file and the description file of one kind, with their full names, so that a
// save on a network can close and reopen them.
struct TransactionFiles {
  TransactionKind kind = TransactionKind::kFee;
  RecordFile transactions;  // qkfee.dta (74 bytes) or qkexp.dta (65 bytes)
  RecordFile lines;         // qkfdesc1.dta or qkedesc1.dta (58 bytes)
  std::string transactionsName;
  std::string linesName;

  void open(std::string_view dataPath, TransactionKind k);
  void reopen();
  void close();
};

// The record length of the transactions of a kind (74 or 65).
size_t transactionLength(TransactionKind kind);
// The station's verification list and scan file names of a kind, in dataPath.
std::string verificationFileName(std::string_view dataPath, TransactionKind kind,
                                 std::string_view stationSuffix);
std::string scanFileName(std::string_view dataPath, TransactionKind kind,
                         std::string_view stationSuffix);

struct AppendResult {
  uint64_t record;  // the new transaction's record number
  double sequence;  // its sequence number within the client (the client's new count)
};

// Appends transaction (its edited fields; the links are set here) with its description lines
// to the end of the chain of client clientRecord, and, when verification is given, adds an "A"
// entry to it. Writes, in this order: the lines from the last to the first as new records past
// the description count, the transaction as record count + 1, the two counts in record 1 of the
// client key, the link of the client's previous last transaction, the client record, the
// verification entry. Until the counts are written nothing links to the new records; after
// them, a stop leaves counted records that no chain reaches, or (between the link and the client
// write) a chain one longer than the client says, which the next append of the kind finishes
// first (stopped_append.h). reachable (with the sequence) is called once the new transaction is
// reached from its client (after the link, or for a first transaction after the client write). A
// count above its file, a record past a count that a chain still reaches (append_slots.h), or a
// last transaction above the count, of another client or not ending the client's chain, is reported
// as damage before anything is written; a buffer of another length is refused
// (std::invalid_argument).
// REQUIRES: transaction.size() == transactionLength(files.kind), lines.size() <= 12; the caller
// holds lock 1 on a network.
AppendResult appendTransaction(ClientFiles& clients, TransactionFiles& files, uint64_t clientRecord,
                               std::span<const uint8_t> transaction,
                               std::span<const std::string> lines,
                               RecordFile* verification = nullptr,
                               const std::function<void(double sequence)>& reachable = {});

// Writes a changed transaction in place: its edited fields come from transaction, its links,
// deleted flag and (for fees) source stay as stored; clientRecNo becomes clientRecord. Line k
// is written into oldLineRecords[k - 1] where there is one, the further lines into new records
// (written first, and counted, before any line links to them); at least one line is written.
// A record or an old line record outside its file is reported as damage before anything is
// written.
// REQUIRES: transaction.size() == transactionLength(files.kind), lines.size() <= 12;
// transaction holds the client's number, as every transaction of the client's chain does.
void rewriteTransaction(ClientFiles& clients, TransactionFiles& files, uint64_t record,
                        std::span<const uint8_t> transaction, std::span<const std::string> lines,
                        std::span<const uint64_t> oldLineRecords, uint64_t clientRecord);

// Marks transaction record deleted (status "D", deleted flag "Y") and sets its clientRecNo to
// clientRecord (0 keeps it); the chain is not changed. A record outside the file is reported as
// damage.
void deleteTransaction(TransactionFiles& files, uint64_t record, uint64_t clientRecord = 0);

// Reads transaction record into files.transactions' buffer.
void readTransaction(TransactionFiles& files, uint64_t record);

// One stored description line and the record it was read from.
struct StoredLine {
  uint64_t record;
  std::string text;  // 50 characters as stored
};
// The lines of the chain from firstDesc, in line order, 12 at most.
std::vector<StoredLine> readLines(TransactionFiles& files, uint64_t firstDesc);

// Calls visit(record, transaction bytes) for each transaction of the client's chain from its
// firstFee (firstCost), deleted ones included, to the one whose nextTrans is 0. The visitor may
// use the files freely; the next link is taken before it is called.
void walkClientTransactions(
    TransactionFiles& files, const ClientRecordView& client,
    const std::function<void(uint64_t record, std::span<uint8_t> transaction)>& visit);

// The client's first and last transaction links and its count of the kind, read and set.
uint64_t firstTransaction(const ClientRecordView& client, TransactionKind kind);
uint64_t lastTransaction(const ClientRecordView& client, TransactionKind kind);
double transactionCount(const ClientRecordView& client, TransactionKind kind);
void setFirstTransaction(ClientRecordView& client, TransactionKind kind, uint64_t r);
void setLastTransaction(ClientRecordView& client, TransactionKind kind, uint64_t r);
void setTransactionCount(ClientRecordView& client, TransactionKind kind, double n);

// Location numbers of the steps, as reported to the error trap.
inline constexpr int kLocationTransactionChain = 1301;
inline constexpr int kLocationDescriptionChain = 1302;
inline constexpr int kLocationTransactionCounts = 1303;

}  // namespace records
