// The side-file lines of the records being rewritten: the description lines of fees and costs
// and the payment allocation lines of ledger records. The reading phase follows each kept
// record's chain in the old side file (where the lines lie near their record). With the record
// sort it hands every line to a line sort keyed like the record sort (client number, old record
// number) and then by the line's place in its chain, so that the writing phase takes the lines
// in the order it writes their records; with the order made in memory it only walks the chain,
// and the writing phase walks it again in the map of the old side file. A link outside the old
// file, a chain longer than it may be, or a link back to a line of the same chain (a loop) cuts
// the chain there, each line copied once; the cut is noted in the reject list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "apps/reorg/reject_store.h"
#include "apps/reorg/side_file_reader.h"
#include "core/records/external_sort.h"

namespace reorg {

struct SideFile {
  std::string_view name;
  size_t length;
  bool header;        // record 1 holds the count; lines are 2 and on
  size_t nextOffset;  // the link to the next line in a line
  size_t ownerLink;   // the link to the first line in the owning record
  uint64_t maxLines;  // the longest chain a record may carry; 0 = as many as the file holds
  const char* what;   // names the chain in a note
  size_t textWidth;   // the text of a line shown in the reject list
};

// The side file of file (1 to 6): fees and costs their descriptions, the ledger its allocation
// lines; nullptr for the others.
const SideFile* sideFileOf(int file);

// A line sort entry:
// OFFSET WIDTH DESCRIPTION
//      0     8  client number of the owning record, a native double
//      8     8  old record number of the owning record, native
//     16     8  the line's place in its chain from 0, high byte first
//     24     L  the line
// The sort compares the first 24 bytes: the record sort's order, then the place in the chain.
inline constexpr size_t kLineKeyWidth = 24;

// True when a line entry belongs to the record entry (the same client number and old record).
inline bool sameOwner(std::span<const uint8_t> line, std::span<const uint8_t> recordEntry) {
  return std::memcmp(line.data(), recordEntry.data(), 16) == 0;
}

// A walk along one chain of the old side file, as far as the chain is sound: it ends at a link
// of 0, or is cut at a link outside the file, past the longest chain a record may carry, or back
// to a line met before.
class ChainWalk {
 public:
  ChainWalk(const SideFile& side, SideFileReader& old) : side_(side), old_(old) {}
  const SideFile& side() const { return side_; }
  // Starts at the chain's first link.
  void start(uint64_t first);
  // The next line (valid until the next call), or an empty span at the end or the cut.
  std::span<uint8_t> next();
  // After the walk: the lines given, and whether the chain was cut.
  uint64_t lines() const { return lines_; }
  bool cut() const { return link_ != 0; }
  // The text of the cut for the reject list.
  std::string cutText() const;

 private:
  // Notes link as met; false when it was met before.
  bool meet(uint64_t link);

  const SideFile& side_;
  SideFileReader& old_;
  uint64_t link_ = 0;
  uint64_t lines_ = 0;
  bool metBefore_ = false;
  bool ended_ = true;
  // The links met: those of a short chain in the list, of a long one in the set.
  static constexpr size_t kListed = 32;
  std::array<uint64_t, kListed> metList_{};
  size_t listed_ = 0;
  std::unordered_set<uint64_t> metSet_;
};

// Follows the chain of the record at record entry `entry` through old and adds its lines to
// lines.
void collectLines(const SideFile& side, SideFileReader& old, std::span<const uint8_t> entry,
                  int file, records::ExternalSort& lines, RejectStore& rejects);

// Walks the chain of record (old record number oldRecord of file) and notes a cut in the reject
// list, as collectLines does, without keeping the lines.
void checkLines(ChainWalk& walk, std::span<const uint8_t> record, uint64_t oldRecord, int file,
                RejectStore& rejects);

// The texts of the lines of the chain from first, as far as it is sound.
std::vector<std::string> chainTexts(const SideFile& side, SideFileReader& old, uint64_t first);

}  // namespace reorg
