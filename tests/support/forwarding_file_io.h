// A FileIo that passes every call to another one (the real calls unless told otherwise): the
// base of the FileIos of tests and benchmarks that watch or keep what the record layer does and
// override only the calls they look at.
#pragma once

#include <span>
#include <string>

#include "core/records/file_io.h"

namespace records {

class ForwardingFileIo : public FileIo {
 public:
  explicit ForwardingFileIo(FileIo& inner = posixFileIo()) : inner_(inner) {}

  int open(const std::string& path) override { return inner_.open(path); }
  int close(int fd) override { return inner_.close(fd); }
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    return inner_.pread(fd, buf, n, offset);
  }
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
    return inner_.pwrite(fd, buf, n, offset);
  }
  off_t size(int fd) override { return inner_.size(fd); }
  int fsync(int fd) override { return inner_.fsync(fd); }
  void syncData(std::span<const int> fds, std::span<int> results) override {
    inner_.syncData(fds, results);
  }
  int remove(const std::string& path) override { return inner_.remove(path); }
  int rename(const std::string& from, const std::string& to) override {
    return inner_.rename(from, to);
  }
  int syncDirectory(const std::string& path) override { return inner_.syncDirectory(path); }
  int dropCache(int fd) override { return inner_.dropCache(fd); }

 protected:
  FileIo& inner() { return inner_; }

 private:
  FileIo& inner_;
};

}  // namespace records
