// A read-only map of an open file, for bulk walks on a local disk: bytes are copied out of the
// page cache without a system call. The map is shared with the page cache, so what this or any
// other process writes to the file shows at once. A file shortened under the map would stop the
// program with SIGBUS on the pages past its new end; the guard puts zero pages in their place
// while a copy runs and reports the copy as failed, so that the reader drops the map and reads
// the file with system calls again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace records {

class FileMap {
 public:
  FileMap() = default;
  ~FileMap() { unmap(); }
  FileMap(const FileMap&) = delete;
  FileMap& operator=(const FileMap&) = delete;

  // Maps the first length bytes of fd in place of any map held; false (and no map) when the
  // length is 0 or the system refuses the map.
  bool map(int fd, uint64_t length);
  void unmap();
  uint64_t length() const { return length_; }

  // Copies n bytes from offset into out. False when the range lies past the map, or when the
  // file turned out shorter than the map during the copy: the map is then dropped and out holds
  // zeros where the file ended.
  bool copy(uint64_t offset, void* out, size_t n);
  // Asks for the bytes at offset to be brought into the cache ahead of a copy (a hint only).
  void prefetch(uint64_t offset) const {
    if (offset < length_) __builtin_prefetch(base_ + offset);
    // Without an effect of its own the function counts as pure, and GCC drops calls to it whose
    // answer is unused: the hint would never be given.
    asm volatile("");
  }

 private:
  const unsigned char* base_ = nullptr;
  uint64_t length_ = 0;
};

}  // namespace records
