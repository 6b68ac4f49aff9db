/*
 * Reads and writes fixed-length records by a record number that starts at 1, and renames, replaces
 * and removes the files that hold them. After open(), read() fills the object's one record buffer
 * and write() stores it; with read-ahead set, forward reads are served from a block that a write
 * throws away. Open objects are kept in a shared list, which closeAll() and syncAll() work
 * through. A failed call is reported to the error sink, and if that returns, the step is usually
 * tried again, so such a loop ends by success or by an exception.
 */
#include "core/records/record_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"

namespace records {
namespace {

// Every open record file of the program, for closeAll and syncAll.
std::vector<RecordFile*>& openFiles() {
  // Built on first use, so a RecordFile opened during static initialisation finds the list ready.
  static std::vector<RecordFile*> files;
  return files;
}

void forget(RecordFile* file) {
  auto& files = openFiles();
  files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

// Reports a failed call (-errno) of the step `what` on `name`; returns when the step is to be
// tried again.
void reportFailure(ssize_t result, int location, const std::string& what, const std::string& name) {
  reportIoFailure(result, location, what, name);
}

bool existsExactly(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

RecordFile::~RecordFile() {
  // The result of close is dropped here; a caller who must know of a failure calls close() first.
  if (fd_ < 0) return;
  io_->close(fd_);
  forget(this);
}

void RecordFile::open(const std::string& fullName, size_t recordLength, int location) {
  if (isOpen()) close();
  const std::string name = resolveFileName(fullName);
  io_ = &fileIo();
  location_ = location;
  for (;;) {
    const int fd = io_->open(name);
    if (fd >= 0) {
      fd_ = fd;
      break;
    }
    // The file is created when missing, so a missing name here is a missing directory.
    const int err = -fd;
    errorSink().ioFailure(err == ENOENT ? kErrPathNotFound : errorNumberFromErrno(err), location,
                          "open " + name + ": " + std::strerror(err));
  }
  path_ = name;
  dirty_ = false;
  // The buffer's size serves as the record length in all later position arithmetic.
  buffer_.assign(recordLength, ' ');
  block_.clear();
  blockFirst_ = blockCount_ = 0;
  openFiles().push_back(this);
}

void RecordFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared and taken off the list before the descriptor is closed, so that an exception from the
  // report leaves the object closed and the destructor does not close the descriptor again.
  fd_ = -1;
  forget(this);
  const int result = io_->close(fd);
  // The descriptor is gone whatever close answered, so there is nothing to try again.
  if (result < 0) reportFailure(result, location_, "close", path_);
}

void RecordFile::read(uint64_t n) {
  const uint64_t previous = lastRead_;
  lastRead_ = n;
  if (readAhead_ >= buffer_.size()) {
    if (n - blockFirst_ < blockCount_) {  // in the block (n below it wraps to a huge offset)
      std::memcpy(buffer_.data(), block_.data() + (n - blockFirst_) * buffer_.size(),
                  buffer_.size());
      return;
    }
    // A block is filled only for a record a little after the one read last: a walk forward
    // reads block by block, a chain that jumps reads its records one at a time instead of a
    // whole block for each.
    const uint64_t blockRecords = readAhead_ / buffer_.size();
    // With 1000 bytes of read-ahead and records of 100, a read after record 5 fills a block for
    // records 6 to 15 only. If no whole record could be had, the single read below takes over.
    if (n > previous && n - previous <= blockRecords && fillFromBlock(n)) return;
  }
  const size_t length = buffer_.size();
  const off_t start = static_cast<off_t>((n - 1) * length);
  size_t got = 0;
  while (got < length) {
    const ssize_t r = io_->pread(fd_, buffer_.data() + got, length - got, start + got);
    if (r < 0) {
      reportFailure(r, location_, "read", path_);
      // Starts the record again, so that it is not pieced together from before and after the
      // failure.
      got = 0;
      continue;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  // A record cut off by the end of the file is filled up with blanks, and one wholly beyond it
  // comes back blank without an error.
  std::fill(buffer_.begin() + got, buffer_.end(), ' ');
}

bool RecordFile::fillFromBlock(uint64_t n) {
  const size_t length = buffer_.size();
  block_.resize(std::max<size_t>(readAhead_ / length, 1) * length);
  ssize_t r;
  while ((r = io_->pread(fd_, block_.data(), block_.size(), static_cast<off_t>((n - 1) * length))) <
         0) {
    reportFailure(r, location_, "read", path_);
  }
  blockFirst_ = n;
  // Counts whole records only: 250 bytes at length 100 make 2, and the partial third is left to
  // the single read, which pads it.
  blockCount_ = static_cast<size_t>(r) / length;
  if (blockCount_ == 0) return false;
  std::memcpy(buffer_.data(), block_.data(), length);
  return true;
}

void RecordFile::write(uint64_t n) {
  writeBytes(buffer_, n);
}

void RecordFile::writeRecords(uint64_t first, std::span<const uint8_t> bytes) {
  if (bytes.size() % buffer_.size() != 0) {
    throw std::invalid_argument(path_ + ": " + std::to_string(bytes.size()) +
                                " bytes are no whole number of records");
  }
  if (!bytes.empty()) writeBytes(bytes, first);
}

void RecordFile::writeBytes(std::span<const uint8_t> bytes, uint64_t first) {
  // The block may hold the old bytes of the records being written.
  block_.clear();
  blockFirst_ = blockCount_ = 0;
  // Set before the attempt, so that syncAll() still covers a write that fails part way.
  dirty_ = true;
  const size_t length = bytes.size();
  const off_t start = static_cast<off_t>((first - 1) * buffer_.size());
  bool shortBefore = false;
  for (;;) {
    const ssize_t r = io_->pwrite(fd_, bytes.data(), length, start);
    if (r == static_cast<ssize_t>(length)) return;
    if (r < 0) {
      reportFailure(r, location_, "write", path_);
    } else if (shortBefore) {
      // Written short twice in a row: the disk has no room for the record.
      errorSink().ioFailure(kErrDiskFull, location_, "write " + path_ + ": written short");
    }
    // A first short write is repeated in full from the same start; a second in a row is reported
    // as a full disk. After that report, or an error, the count of short writes begins anew.
    shortBefore = r >= 0 && !shortBefore;
  }
}

uint64_t RecordFile::physicalCount() {
  off_t size;
  while ((size = io_->size(fd_)) < 0) reportFailure(size, location_, "size of", path_);
  return static_cast<uint64_t>(size) / buffer_.size();
}

void RecordFile::sync() {
  if (fd_ < 0) return;
  int r;
  while ((r = io_->fsync(fd_)) < 0) reportFailure(r, location_, "sync", path_);
  dirty_ = false;
}

void RecordFile::checkStillNamed() {
  if (fd_ < 0) return;
  for (;;) {
    struct stat held;
    struct stat named;
    if (::fstat(fd_, &held) != 0) return;  // the next call on the descriptor reports it
    // Device and inode together identify a file, so a different file put under the same name is
    // noticed.
    if (::stat(path_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      return;
    }
    errorSink().ioFailure(kErrPathNotFound, location_,
                          path_ + " is no longer the file opened under that name");
  }
}

void RecordFile::setReadAhead(size_t bytes) {
  readAhead_ = bytes;
  block_.clear();
  blockFirst_ = blockCount_ = 0;
}

void RecordFile::closeAll() {
  std::exception_ptr first;
  // A copy, because close() removes entries from the list during the loop.
  const std::vector<RecordFile*> files = openFiles();
  for (RecordFile* file : files) {
    try {
      file->close();
    } catch (...) {
      // The remaining files are still closed; only the first failure is passed on.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void RecordFile::syncAll() {
  const std::vector<RecordFile*> files = openFiles();
  for (RecordFile* file : files) {
    if (file->dirty_) file->sync();
  }
}

// An exact name wins; otherwise the last path component is matched without regard to case. Without
// a match the name comes back unchanged, so open() can create it.
std::string resolveFileName(const std::string& fullName) {
  if (existsExactly(fullName)) return fullName;
  const std::string dir = directoryOf(fullName);
  const std::string base = fullName.substr(dir.size());
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return fullName;
  std::string found;
  while (const dirent* entry = ::readdir(d)) {
    // Directory order is not fixed, so among several matches the lowest in byte order is taken:
    // QKPYMT.DTA before qkpymt.dta.
    if (::strcasecmp(entry->d_name, base.c_str()) == 0 &&
        (found.empty() || std::strcmp(entry->d_name, found.c_str()) < 0)) {
      found = entry->d_name;
    }
  }
  ::closedir(d);
  return found.empty() ? fullName : dir + found;
}

void removeFile(const std::string& fullName, int location) {
  const std::string name = resolveFileName(fullName);
  int r;
  // A file that is already gone counts as removed.
  while ((r = fileIo().remove(name)) < 0 && r != -ENOENT) {
    reportFailure(r, location, "remove", name);
  }
}

void renameFile(const std::string& from, const std::string& to, int location) {
  const std::string source = resolveFileName(from);
  const std::string target = resolveFileName(to);
  int r;
  while ((r = fileIo().rename(source, target)) < 0) reportFailure(r, location, "rename", source);
}

void replaceFile(const std::string& workName, const std::string& target, int location) {
  FileIo& io = fileIo();
  const std::string work = resolveFileName(workName);
  const std::string into = resolveFileName(target);
  // Opening creates a missing file, and an empty one must never take the target's place.
  while (!existsExactly(work)) {
    errorSink().ioFailure(kErrFileNotFound, location, "replace " + into + ": no " + work);
  }
  int fd;
  while ((fd = io.open(work)) < 0) reportFailure(fd, location, "open", work);
  // The contents must reach the disk before the rename gives them the target's name, or a crash
  // could leave the target incomplete. The directory is synced last to make the rename itself
  // lasting.
  int r;
  while ((r = io.fsync(fd)) < 0) reportFailure(r, location, "sync", work);
  io.close(fd);
  while ((r = io.rename(work, into)) < 0) reportFailure(r, location, "rename", work);
  while ((r = io.syncDirectory(into)) < 0) reportFailure(r, location, "sync directory of", into);
}

bool fileExists(const std::string& fullName) {
  return existsExactly(resolveFileName(fullName));
}

}  // namespace records
