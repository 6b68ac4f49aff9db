#include "apps/entry/entry_save.h"

#include <array>
#include <optional>

#include "apps/entry/description_block.h"
#include "core/records/client_lookup.h"
#include "core/records/client_record.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"
#include "core/records/stopped_append.h"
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

// What the user is told a failure after the save's commit point has not undone.
std::string savedText(EntryMode mode, double sequence) {
  const std::string reference = "REFERENCE " + std::to_string(static_cast<uint64_t>(sequence));
  switch (mode) {
    case EntryMode::kAdd:
      return reference + " IS SAVED - DO NOT ENTER IT AGAIN";
    case EntryMode::kChange:
      return "THE CHANGE OF " + reference + " IS SAVED";
    case EntryMode::kDelete:
      break;
  }
  return "THE DELETION OF " + reference + " IS SAVED";
}

// The sole lock-holding part: everything between the lock and its release. Once the client (or
// the changed transaction) is written the save stands, and note says so to any later failure.
SaveResult writeUnderLock(EntryFiles& files, int networkMode, const SaveRequest& request,
                          std::optional<records::SavedNote>& note) {
  if (networkMode > 0) files.refresh();
  if (request.mode != EntryMode::kAdd &&
      files.transactions.transactions.identity() != request.loadedFrom) {
    return SaveResult{request.sequence, request.record, true};
  }
  files.readCounters();
  SaveResult saved{request.sequence, request.record};
  char action = 'A';
  switch (request.mode) {
    case EntryMode::kAdd: {
      const uint64_t client =
          networkMode > 0 ? currentClientRecord(files, request) : request.clientRecord;
      const auto reachable = [&](double sequence) {
        note.emplace(savedText(request.mode, sequence));
      };
      records::AppendResult added =
          records::appendTransaction(files.clients, files.transactions, client, request.transaction,
                                     request.lines, nullptr, reachable);
      saved = {added.sequence, added.record};
      break;
    }
    case EntryMode::kChange:
      records::rewriteTransaction(files.clients, files.transactions, request.record,
                                  request.transaction, request.lines, request.oldLineRecords,
                                  request.clientRecord);
      action = 'C';
      break;
    case EntryMode::kDelete:
      records::deleteTransaction(files.transactions, request.record, request.clientRecord);
      action = 'D';
      break;
  }
  note.emplace(savedText(request.mode, saved.sequence));
  records::verifyAppend(files.verification, action, saved.sequence, saved.record);
  // The counts as the save wrote them, read while the lock is held (counts are read only under
  // it; another station's later saves are counted at the next save).
  files.readCounts();
  ++files.verificationEntries;
  return saved;
}

}  // namespace

std::vector<std::string> linesToStore(std::span<const std::string> lines, int used,
                                      std::span<const std::string> standard) {
  if (used == 0 || matchesStandard(lines, used, standard)) return {};
  return std::vector<std::string>(lines.begin(), lines.begin() + used);
}

SaveResult saveTransaction(EntryFiles& files, int networkMode, const SaveRequest& request) {
  records::setMbfDouble(request.transaction, kClientNumberOffset, request.clientNumber);
  // Without a network the files stay open between saves: a data directory removed or replaced
  // meanwhile would take the save where no one sees it.
  if (networkMode == records::kNetworkNone) files.checkStillNamed();
  records::acquireLock(records::kLockSuiteData, networkMode);
  std::optional<records::SavedNote> note;
  SaveResult saved;
  try {
    saved = writeUnderLock(files, networkMode, request, note);
  } catch (...) {
    records::releaseAllLocks();
    throw;
  }
  records::releaseLock(records::kLockSuiteData, networkMode);
  // On a network the next look-ups are to see what the other stations write; a single station
  // keeps its files as they are.
  if (networkMode > 0) files.refresh();
  return saved;
}

void finishStoppedSaves(std::string_view dataPath, int networkMode) {
  const auto exists = [dataPath](std::string_view name) {
    return records::fileExists(records::dataFileName(dataPath, name));
  };
  if (!exists(records::kClientKeyFileName)) return;
  constexpr std::array kKinds = {records::TransactionKind::kFee, records::TransactionKind::kCost};
  records::ClientFiles clients;
  std::array<records::TransactionFiles, kKinds.size()> files;
  records::acquireLock(records::kLockSuiteData, networkMode);
  try {
    clients.open(dataPath);
    for (size_t k = 0; k < kKinds.size(); ++k) {
      const bool fee = kKinds[k] == records::TransactionKind::kFee;
      if (!exists(fee ? records::kFeeFileName : records::kCostFileName)) continue;
      files[k].open(dataPath, kKinds[k]);
      records::finishStoppedAppend(clients, files[k]);
    }
  } catch (...) {
    records::releaseAllLocks();
    throw;
  }
  // Released while the files are open, so that the release's flush takes what was written.
  records::releaseLock(records::kLockSuiteData, networkMode);
  for (records::TransactionFiles& f : files) f.close();
  clients.close();
}

}  // namespace entry
