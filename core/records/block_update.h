// Walks the records of a file in order through a large block and lets the caller change them in
// place: a bulk update (the archive purge's marks) makes one read per block and one write for
// each block that holds a changed record, instead of one system call per record. Every call goes
// through the FileIo in force and every failure to the error sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace records {

class FileIo;

class BlockUpdate {
 public:
  static constexpr size_t kDefaultBlockBytes = 256 * 1024;

  BlockUpdate() = default;
  // Closes without writing the last block back: a run that unwinds loses at most the changes of
  // one block, which changes nothing of the file's shape.
  ~BlockUpdate();
  BlockUpdate(const BlockUpdate&) = delete;
  BlockUpdate& operator=(const BlockUpdate&) = delete;

  // Opens an existing file (found whatever the case of its name) for the walk.
  void open(const std::string& fullName, size_t recordLength, int location = 0,
            size_t blockBytes = kDefaultBlockBytes);
  // File length divided by the record length, rounded down.
  uint64_t physicalCount() const { return physicalCount_; }
  // Record n, in the block, to read and change.
  // REQUIRES: 1 <= n <= physicalCount(); n never below the first record of the current block.
  std::span<uint8_t> record(uint64_t n);
  // The record last handed out was changed: its block is written back before the next one.
  void markChanged() { dirty_ = true; }
  // Writes back the current block if it was changed, syncs what was written and closes.
  void close();

 private:
  void writeBack();
  void load(uint64_t n);

  std::string path_;
  size_t recordLength_ = 0;
  int location_ = 0;
  int fd_ = -1;
  FileIo* io_ = nullptr;
  std::vector<uint8_t> block_;
  size_t blockRecords_ = 0;
  uint64_t physicalCount_ = 0;
  uint64_t blockFirst_ = 0;  // first record held, 0 when none
  uint64_t blockCount_ = 0;
  bool dirty_ = false;
  bool written_ = false;  // a block was written back since open
};

}  // namespace records
