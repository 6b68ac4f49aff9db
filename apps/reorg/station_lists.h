// The stations' verification lists (qkfverNN.dta, qkeverNN.dta) through a run: an entry names
// its transaction by record number and by its sequence within the client, and the run renumbers
// both. Every list found in the data directory is read before the files are written, each
// transaction it names is told its new record and sequence as it is written, and the new lists
// are built in the work folder, to be put in place with the other files. An entry whose
// transaction the run dropped (deleted, purged, rejected or left without a client) is left out
// of its list and listed in the reject folder's list instead.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/reorg/reject_store.h"
#include "apps/reorg/work_area.h"
#include "core/records/verification_file.h"

namespace reorg {

class StationLists {
 public:
  // Reads every station's lists in the work area's data directory (those with entries).
  void read(WorkArea& work);
  // Record oldRecord of file (fees 2, costs 3) became newRecord, the sequence-th of its client.
  void placed(int file, uint64_t oldRecord, uint64_t newRecord, uint64_t sequence);
  // Writes the renumbered lists into the work folder and stages each in place of its list.
  void write(WorkArea& work, RejectStore& rejects);

 private:
  struct Placement {
    uint64_t record = 0;  // 0 while the run has not written the transaction
    uint64_t sequence = 0;
  };
  struct List {
    std::string name;  // the list's lower-case file name
    int file = 0;      // the transaction file it names: 2 or 3
    std::vector<records::VerificationEntry> entries;
  };
  std::unordered_map<uint64_t, Placement>& placements(int file) {
    return file == 2 ? fees_ : costs_;
  }

  std::vector<List> lists_;
  std::unordered_map<uint64_t, Placement> fees_, costs_;
};

}  // namespace reorg
