// The records past an archive's count, which the compression leaves out of the new archive (an
// append another program did not finish): each is copied, byte for byte, into a file of the
// archive's name behind a count header in a reject folder of the data directory, and listed in
// its rejected.txt. The folder is made when the first record arrives; each file is synced
// before the archive it came from is replaced.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records/buffered_writer.h"

namespace budpur {

class ArchiveRejects {
 public:
  // dataPath: where qkreject/ lies.
  explicit ArchiveRejects(std::string dataPath) : dataPath_(std::move(dataPath)) {}

  // Starts the copies of the archive named name (qkfarch.dta or qkcarch.dta).
  void begin(std::string_view name);
  // Copies record n of the archive, past its count.
  void add(uint64_t n, uint64_t count, std::span<const uint8_t> record);
  // Completes the archive's copies (count header, synced); the number of records copied.
  uint64_t finish();
  // The folder, relative to the data directory; empty while nothing was copied.
  const std::string& shownFolder() const { return shown_; }

 private:
  void open();

  std::string dataPath_;
  std::string folder_;  // full name with "/", once made
  std::string shown_;
  std::string name_;
  records::BufferedWriter copies_;
  records::BufferedWriter list_;
  uint64_t copied_ = 0;
};

}  // namespace budpur
