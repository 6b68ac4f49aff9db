// Saving an entry under lock 1: a new transaction is appended to its client's chain with its
// description lines, a changed one rewritten in place, a deleted one marked; each adds an entry
// to the station's verification list. On a network the shared files are refreshed under the lock
// (opened again where another file took their names, or where the file system is a network's),
// so the counts, links and client record read are those other stations left.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/entry/entry_files.h"
#include "apps/entry/entry_mode.h"

namespace entry {

struct SaveRequest {
  EntryMode mode = EntryMode::kAdd;
  std::span<uint8_t> transaction;        // the edited record; clientNumber is set by the save
  uint64_t record = 0;                   // change and delete: its record number
  double sequence = 0;                   // change and delete: its sequence number
  std::vector<std::string> lines;        // the lines to store (add: none for the standard text)
  std::vector<uint64_t> oldLineRecords;  // change: the records the lines were read from
  uint64_t clientRecord = 0;
  double clientNumber = 0;
  // Change and delete: the transaction file the record was loaded from.
  std::pair<dev_t, ino_t> loadedFrom{};
};

struct SaveResult {
  double sequence = 0;  // becomes lastSavedSequence
  uint64_t record = 0;
  // A change or deletion not saved (nothing written): the files were rewritten (reorganized)
  // since the transaction was loaded, so its record number names another record now.
  bool refused = false;
};

// The lines an add stores: none when no line is used or when the used lines are the start of
// the code's standard text (the transaction then shows the standard text), else lines 1 to used.
std::vector<std::string> linesToStore(std::span<const std::string> lines, int used,
                                      std::span<const std::string> standard);

// Saves under lock 1 (network mode as handed over) and, still under the lock, reads the counts
// the save wrote into the counters; on a network the shared files are also refreshed before it
// returns. A change or deletion whose transaction file was replaced since the load is refused
// before anything is written.
SaveResult saveTransaction(EntryFiles& files, int networkMode, const SaveRequest& request);

// Finishes, under lock 1, the fee and the cost append that a stop broke off after the new
// transaction became reachable (see records::finishStoppedAppend), where the files exist.
void finishStoppedSaves(std::string_view dataPath, int networkMode);

}  // namespace entry
