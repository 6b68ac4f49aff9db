// Writes a record file from its first record on, in order, through a large buffer, so that a
// bulk rewrite makes one system call per buffer instead of one per record. Every call goes
// through the FileIo in force (so tests can inject faults) and every failure to the error sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace records {

class FileIo;

class BufferedWriter {
 public:
  static constexpr size_t kDefaultBufferBytes = 256 * 1024;

  BufferedWriter() = default;
  // Closes the file without flushing (a writer left by an unwinding run keeps no half buffer).
  ~BufferedWriter();
  BufferedWriter(const BufferedWriter&) = delete;
  BufferedWriter& operator=(const BufferedWriter&) = delete;

  // Creates fullName empty (an existing file of that name is removed first).
  void create(const std::string& fullName, size_t recordLength, int location = 0,
              size_t bufferBytes = kDefaultBufferBytes);
  bool isOpen() const { return fd_ >= 0; }
  // Appends one record. REQUIRES: record.size() == the record length.
  void append(std::span<const uint8_t> record);
  // Records appended so far: the number of the last one.
  uint64_t written() const { return written_; }
  // Writes out what the buffer holds.
  void flush();
  // Flushes and makes what was written durable (fsync).
  void sync();
  // Flushes and closes.
  void close();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  size_t recordLength_ = 0;
  int location_ = 0;
  int fd_ = -1;
  FileIo* io_ = nullptr;
  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
  uint64_t flushedBytes_ = 0;
  uint64_t written_ = 0;
};

}  // namespace records
