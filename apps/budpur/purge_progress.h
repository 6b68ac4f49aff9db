// What the purge screens show while they work through an archive: the record count of an
// archive, checked against the file before anything is written, and a running number redrawn in
// place.
#pragma once

#include <cstdint>
#include <string>

#include "core/console/frame.h"
#include "core/records/block_update.h"

namespace budpur {

// The count in record 1 of an archive open for a walk. A count above the records the file holds
// (or a negative one) is damage: error 63 through the trap, naming the file.
uint64_t archiveCount(records::BlockUpdate& archive, const std::string& path);

// A number shown at a position as number text; redrawn every kEvery steps and at the last one,
// so a walk of millions of records does not spend its time drawing.
class ProgressNumber {
 public:
  static constexpr uint64_t kEvery = 1024;
  ProgressNumber(console::Frame& frame, int position, uint64_t last)
      : frame_(frame), position_(position), last_(last) {}
  void show(uint64_t n);

 private:
  console::Frame& frame_;
  int position_;
  uint64_t last_;
};

}  // namespace budpur
