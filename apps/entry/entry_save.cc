#include "apps/entry/entry_save.h"

#include "apps/entry/description_block.h"
#include "core/records/field_store.h"
#include "core/records/lock_service.h"
#include "core/records/verification_file.h"

namespace entry {
namespace {

constexpr size_t kClientNumberOffset = 0;  // every transaction layout begins with it

// The sole lock-holding part: everything between the lock and its release.
SaveResult writeUnderLock(EntryFiles& files, int networkMode, const SaveRequest& request) {
  if (networkMode > 0) files.reopen();
  switch (request.mode) {
    case EntryMode::kAdd: {
      records::AppendResult added =
          records::appendTransaction(files.clients, files.transactions, request.clientRecord,
                                     request.transaction, request.lines, &files.verification);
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
