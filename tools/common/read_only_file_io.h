// The file calls of the tools that only read an office (qkcheck, qkdump, qkbal): every file is
// opened read-only and never created, and a write, remove or rename fails with EROFS, so that a
// read-only office (a backup, a snapshot) can be read and nothing can change it by mistake.
#pragma once

#include "core/records/file_io.h"

namespace tools {

class ReadOnlyFileIo : public records::FileIo {
 public:
  int open(const std::string& path) override;
  int close(int fd) override;
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override;
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override;
  off_t size(int fd) override;
  int fsync(int fd) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  int syncDirectory(const std::string& path) override;
};

// Puts a ReadOnlyFileIo in force for every record file the program opens from now on.
void openFilesReadOnly();

}  // namespace tools
