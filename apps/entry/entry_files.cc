/*
 * Holds the six files of an entry run open together and keeps three counters read from them. open
 * comes first and ends by reading the counters. The limit tests compare these stored values, so
 * they are as fresh as the last readCounters or readCounts. Operations on the whole set walk the
 * list given by all.
 */
#include "apps/entry/entry_files.h"

#include "core/records/chain_walk.h"
#include "core/records/client_key.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "core/records/verification_file.h"

namespace entry {

void EntryFiles::open(std::string_view dataPath, records::TransactionKind kind,
                      std::string_view stationSuffix, int networkMode) {
  verificationName = records::verificationFileName(dataPath, kind, stationSuffix);
  scanName = records::scanFileName(dataPath, kind, stationSuffix);
  transactions.open(dataPath, kind);
  clients.open(dataPath);
  verification.open(verificationName, records::kVerificationRecordLength);
  // Done once the six files are open and before the first counter is read.
  if (networkMode == records::kNetworkNone) {
    for (records::RecordFile* file : all()) file->keepAsSoleWriter();
  }
  readCounters();
}

void EntryFiles::refresh() {
  for (records::RecordFile* file : all()) file->refresh();
}

void EntryFiles::readCounts() {
  // Record 1 replaces whatever client key record the buffer held before.
  clients.key.read(1);
  records::KeyHeaderView header(clients.key.buffer());
  if (transactions.kind == records::TransactionKind::kFee) {
    transactionRecords = header.feeCount();
    lineRecords = header.feeDescCount();
  } else {
    transactionRecords = header.costCount();
    lineRecords = header.costDescCount();
  }
}

void EntryFiles::readCounters() {
  readCounts();
  // Compared with the records physically in the file: a count of 120 over 100 records is reported
  // as damage.
  records::checkCount(transactionRecords, transactions.transactions.physicalCount(),
                      records::kLocationTransactionCounts, transactions.transactionsName);
  records::checkCount(lineRecords, transactions.lines.physicalCount(),
                      records::kLocationTransactionCounts, transactions.linesName);
  verificationEntries = records::verifyCount(verification);
}

void EntryFiles::checkStillNamed() {
  for (records::RecordFile* file : all()) file->checkStillNamed();
}

std::array<records::RecordFile*, 6> EntryFiles::all() {
  // The pointers lead into this object, so they hold while it stays in place; the scan and work
  // files are not among them.
  return {&transactions.transactions, &transactions.lines, &clients.master, &clients.key,
          &clients.nameKey,           &verification};
}

void EntryFiles::close() {
  transactions.close();
  clients.close();
  verification.close();
}

bool EntryFiles::verificationFull() const {
  return verificationEntries >= records::kMaxVerificationEntries;
}

bool EntryFiles::dataFull() const {
  return transactionRecords >= records::kMaxTransactionRecords ||
         lineRecords >= records::kMaxTransactionRecords;
}

}  // namespace entry
