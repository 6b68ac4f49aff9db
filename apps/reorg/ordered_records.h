// The kept records of one file in their new order (client number, then old record number) as
// sort entries (sort_entry.h), and the side-file lines of each record in chain order. Two
// sources give them. The external sort gives back the entries and lines the reading phase
// copied into it. The gather reads each record from a map of the old file by the order worked
// out in memory (record_order.h), and its lines along its chain in the old side file, so that
// no sort file is written.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "apps/reorg/side_lines.h"
#include "core/records/external_sort.h"
#include "core/records/record_file.h"

namespace reorg {

class OrderedRecords {
 public:
  virtual ~OrderedRecords() = default;
  // The next entry into entry; false after the last. REQUIRES: entry holds a whole entry.
  virtual bool next(std::span<uint8_t> entry) = 0;
  // Gives up the sort file or the old file.
  virtual void remove() = 0;
};

class OrderedLines {
 public:
  virtual ~OrderedLines() = default;
  // Starts the lines of the record of sort key key, whose bytes are record (its link to its
  // first line still the old one). REQUIRES: records are started in their order.
  virtual void start(std::span<const uint8_t> key, std::span<const uint8_t> record) = 0;
  // The record's next line, valid until the next call; empty after its last.
  virtual std::span<const uint8_t> next() = 0;
  virtual void remove() = 0;
};

// The entries of a sort whose input is finished.
std::unique_ptr<OrderedRecords> sortedRecords(std::unique_ptr<records::ExternalSort> sort);
// The line entries (side_lines.h) of a sort whose input is finished.
std::unique_ptr<OrderedLines> sortedLines(std::unique_ptr<records::ExternalSort> sort,
                                          size_t lineLength);

// Records of old (open, holding records records when the order was made) in the order of their
// old record numbers; the first lines of the records to come are fetched ahead from lines (the
// old side file, nullptr when none). A file found shorter, or whose records no longer come in
// their order (it was written meanwhile), stops the run as damaged.
std::unique_ptr<OrderedRecords> gatheredRecords(std::unique_ptr<records::RecordFile> old,
                                                uint64_t records, std::vector<uint32_t> order,
                                                int location, const SideFile* side,
                                                const SideFileReader* lines);
// The lines of each record along its chain in old, as far as the chain is sound.
std::unique_ptr<OrderedLines> gatheredLines(const SideFile& side,
                                            std::unique_ptr<SideFileReader> old);

}  // namespace reorg
