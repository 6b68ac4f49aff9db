// Reads the records of a side file (description or allocation lines) for the rewrite: on a local
// disk from a read-only map of the file (no system call a line, whatever order the lines are
// read in); elsewhere through blocks aligned on a multiple of their size, so that a chain
// written from its last line to its first, as the entry programs write them, is read in one
// block instead of one read per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/records/file_map.h"

namespace reorg {

class SideFileReader {
 public:
  static constexpr size_t kBlockBytes = 64 * 1024;

  SideFileReader() = default;
  ~SideFileReader();
  SideFileReader(const SideFileReader&) = delete;
  SideFileReader& operator=(const SideFileReader&) = delete;

  // Opens fullName (created empty when missing, as every record file of the suite is).
  void open(const std::string& fullName, size_t recordLength, int location);
  void close();
  // Records in the file (its length divided by the record length).
  uint64_t physicalCount() const { return count_; }
  // True when the lines are copied from a map of the file.
  bool mapped() const { return map_.length() != 0; }
  // A hint that record n will be read soon (on a mapped file its bytes are fetched meanwhile).
  void prefetch(uint64_t n) const {
    if (n >= 1) map_.prefetch((n - 1) * length_);
  }
  // Record n into the buffer, which the caller may change. REQUIRES: 1 <= n <= physicalCount().
  std::span<uint8_t> read(uint64_t n);

 private:
  std::string path_;
  size_t length_ = 0;
  int location_ = 0;
  int fd_ = -1;
  uint64_t count_ = 0;
  size_t perBlock_ = 1;
  std::vector<uint8_t> block_;
  uint64_t blockFirst_ = 0;  // first record in block_, 0 when empty
  uint64_t blockCount_ = 0;
  std::vector<uint8_t> record_;
  records::FileMap map_;
};

}  // namespace reorg
