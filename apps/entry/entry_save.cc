#include "apps/entry/entry_save.h"

#include "apps/entry/description_block.h"
#include "core/records/client_lookup.h"
#include "core/records/client_record.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/lock_service.h"
#include "core/records/verification_file.h"

namespace entry {
namespace {

constexpr size_t kClientNumberOffset = 0;  // every transaction layout begins with it
constexpr int kLocationClientAgain = 1401;

// The client's record number now: a reorganization while the entry waited for the lock
// renumbers the clients, so a record that no longer holds the client is looked up again.
uint64_t currentClientRecord(EntryFiles& files, const SaveRequest& request) {
  records::readClient(files.clients, request.clientRecord);
  if (records::ClientRecordView(files.clients.master.buffer()).clientNumber() ==
      request.clientNumber) {
    return request.clientRecord;
  }
  const auto found = records::findClientByNumber(files.clients, request.clientNumber);
  if (!found) {
    records::reportDamagedFile(kLocationClientAgain, "client no longer on file");
  }
  return *found;
}

// The sole lock-holding part: everything between the lock and its release.
SaveResult writeUnderLock(EntryFiles& files, int networkMode, const SaveRequest& request) {
  if (networkMode > 0) files.reopen();
  files.readCounters();
  switch (request.mode) {
    case EntryMode::kAdd: {
      const uint64_t client =
          networkMode > 0 ? currentClientRecord(files, request) : request.clientRecord;
      records::AppendResult added =
          records::appendTransaction(files.clients, files.transactions, client, request.transaction,
                                     request.lines, &files.verification);
      return {added.sequence, added.record};
    }
    case EntryMode::kChange:
      records::rewriteTransaction(files.clients, files.transactions, request.record,
                                  request.transaction, request.lines, request.oldLineRecords,
                                  request.clientRecord);
      records::verifyAppend(files.verification, 'C', request.sequence, request.record);
      break;
    case EntryMode::kDelete:
      records::deleteTransaction(files.transactions, request.record, request.clientRecord);
      records::verifyAppend(files.verification, 'D', request.sequence, request.record);
      break;
  }
  return {request.sequence, request.record};
}

}  // namespace

std::vector<std::string> linesToStore(std::span<const std::string> lines, int used,
                                      std::span<const std::string> standard) {
  if (used == 0 || matchesStandard(lines, used, standard)) return {};
  return std::vector<std::string>(lines.begin(), lines.begin() + used);
}

SaveResult saveTransaction(EntryFiles& files, int networkMode, const SaveRequest& request) {
  records::setMbfDouble(request.transaction, kClientNumberOffset, request.clientNumber);
  records::acquireLock(records::kLockSuiteData, networkMode);
  SaveResult saved;
  try {
    saved = writeUnderLock(files, networkMode, request);
  } catch (...) {
    records::releaseAllLocks();
    throw;
  }
  records::releaseLock(records::kLockSuiteData, networkMode);
  // On a network the files are closed and opened again, so that the next look-ups see what the
  // other stations write; a single station keeps them open.
  if (networkMode > 0) files.reopen();
  files.readCounters();
  return saved;
}

}  // namespace entry
