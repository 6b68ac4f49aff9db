// Copying the side-file chains of a record being rewritten into the new side file: the
// description lines of a fee or cost, the payment allocation lines of a ledger record. Lines
// are copied in chain order and renumbered from the new file's next record on. A link outside
// the old file, or a chain longer than it may be, cuts the chain there; the cut is noted in the
// reject list and the lines before it are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "apps/reorg/reject_store.h"
#include "core/records/buffered_writer.h"
#include "core/records/record_file.h"

namespace reorg {

// One side file: the old one read, the new one written.
struct LineChain {
  records::RecordFile old;
  records::BufferedWriter out;
  uint64_t oldFirst = 1;  // record number of the first line of the old file (2 behind a header)
  uint64_t oldLast = 0;   // its last record
  size_t nextOffset = 0;  // offset of the next-line link in a line
  uint64_t maxLines = 0;  // the longest chain a record may carry
  const char* what = "";  // names the chain in a note
};

// Copies the chain that starts at the link at linkOffset of record into chain.out, setting
// that link to the first new line (it stays 0 when the chain is empty). file and oldRecord
// name the record in a note.
void copyChain(LineChain& chain, std::span<uint8_t> record, size_t linkOffset, int file,
               uint64_t oldRecord, RejectStore& rejects);

// The texts (the first textWidth bytes) of the lines of the chain from first, as far as it is
// sound: what the reject list shows of a rejected transaction's description.
std::vector<std::string> chainTexts(LineChain& chain, uint64_t first, size_t textWidth);

}  // namespace reorg
