// The operating-system file calls the record layer makes, behind a small interface so that
// tests can put a fault-injecting implementation in its place.
// Every call returns 0 (or a count) on success and -errno on failure; nothing here throws.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace records {

class FileIo {
 public:
  virtual ~FileIo() = default;
  // Opens a regular file for reading and writing, creating it when missing, never through a
  // link and never blocking (openRegularFile). Returns a descriptor or -errno.
  virtual int open(const std::string& path) = 0;
  virtual int close(int fd) = 0;
  // Returns the bytes read (less than n only at the end of the file) or -errno.
  virtual ssize_t pread(int fd, void* buf, size_t n, off_t offset) = 0;
  // Returns the bytes written (possibly fewer than n) or -errno.
  virtual ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) = 0;
  // File length in bytes as the file server has it now (not as this machine last saw it), or
  // -errno.
  virtual off_t size(int fd) = 0;
  virtual int fsync(int fd) = 0;
  // Makes what was written to each of fds durable, with what is needed to read it back (the
  // file's length), as fsync of each does; results[i] receives 0 or -errno for fds[i]. This one
  // calls fsync on each in turn; the real calls start the writeback of every file first and
  // then wait for the flushes of all at once, so that they share the file system's journal
  // commits and the disk's cache flushes. REQUIRES: results.size() == fds.size().
  virtual void syncData(std::span<const int> fds, std::span<int> results);
  virtual int remove(const std::string& path) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // Makes a completed rename durable: fsync of the directory that holds path.
  virtual int syncDirectory(const std::string& path) = 0;
  // Drops the pages of the file this machine holds in its cache, so that the next reads fetch
  // what the file server holds; 0 or -errno. A network file system's client may keep a file's
  // pages across a close and a new open while another machine writes the file.
  virtual int dropCache(int fd);
};

// The real calls.
FileIo& posixFileIo();

// The implementation in force for every RecordFile opened from now on; nullptr restores
// posixFileIo.
FileIo& fileIo();
void setFileIo(FileIo* io);

}  // namespace records
