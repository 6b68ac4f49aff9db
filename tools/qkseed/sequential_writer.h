// Writes a record file from its first record on, in order, through a large buffer: the way
// qkseed builds files of millions of records without one system call per record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "tools/common/progress.h"

namespace qkseed {

class SequentialWriter {
 public:
  // Creates (or empties) the file. Throws std::runtime_error when it cannot.
  SequentialWriter(const std::string& path, size_t recordLength);
  ~SequentialWriter();
  SequentialWriter(const SequentialWriter&) = delete;
  SequentialWriter& operator=(const SequentialWriter&) = delete;

  // Appends one record. REQUIRES: record.size() == the record length.
  void append(std::span<const uint8_t> record);
  // Records appended so far (the number of the last one).
  uint64_t written() const { return written_; }
  // Flushes and closes; throws std::runtime_error on a failed write.
  void close();

  // Shows the records of each file on progress as they are appended (nullptr: no longer).
  static void showProgressOn(tools::Progress* progress);
  // The files created and the records appended by every writer of the program.
  static uint64_t filesWritten();
  static uint64_t recordsWritten();

 private:
  std::string path_;
  size_t recordLength_;
  std::FILE* file_ = nullptr;
  uint64_t written_ = 0;
};

}  // namespace qkseed
