// The file calls of the tools that only read an office (qkcheck, qkdump, qkbal): every file is
// opened read-only and never created, and a write, remove or rename fails, so that a read-only
// office (a backup, a snapshot) can be read and nothing can change it by mistake. Files in one
// scratch directory of the tool's own (a work file) open for writing as usual.
#pragma once

#include <string>

#include "core/records/file_io.h"

namespace tools {

class ReadOnlyFileIo : public records::FileIo {
 public:
  // scratch: the directory whose files may be written, with its trailing slash; empty for none.
  explicit ReadOnlyFileIo(std::string scratch = {}) : scratch_(std::move(scratch)) {}
  int open(const std::string& path) override;
  int close(int fd) override;
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override;
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override;
  off_t size(int fd) override;
  int fsync(int fd) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  int syncDirectory(const std::string& path) override;

 private:
  bool inScratch(const std::string& path) const;

  std::string scratch_;
};

// Puts a ReadOnlyFileIo over scratch in force for every record file the program opens from now on.
void openFilesReadOnly(const std::string& scratch = {});

}  // namespace tools
