#include "core/records/record_file.h"

#include <dirent.h>
#include <linux/magic.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/safe_open.h"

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

// The name itself, not what a link there points at.
bool existsExactly(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The local disk file systems: every process that opens a file there reads it through one page
// cache, so a write is seen by every other descriptor at once. Network file systems cache per
// machine and show other machines' writes on a new open; so does any file system not named here.
bool sharesOneCache(int fd) {
  constexpr long kZfsMagic = 0x2FC12FC1;
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case kZfsMagic:
      return true;
    default:
      return false;
  }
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
                          "open " + name + ": " + describeOpenError(err));
  }
  path_ = name;
  dirty_ = false;
  struct stat held;
  const bool known = ::fstat(fd_, &held) == 0;
  device_ = known ? held.st_dev : 0;
  inode_ = known ? held.st_ino : 0;
  oneCache_ = known && sharesOneCache(fd_);
  // A network client may still hold pages of the file from before another machine's writes
  // (FUSE keeps them across opens); what is read after this open comes from the server. A hint:
  // its answer is not examined.
  if (!oneCache_) io_->dropCache(fd_);
  buffer_.assign(recordLength, ' ');
  block_.clear();
  blockFirst_ = blockCount_ = 0;
  walked_ = false;
  map_.unmap();
  knownCount_ = 0;
  kept_ = false;
  keptData_.clear();
  openFiles().push_back(this);
}

void RecordFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  forget(this);
  map_.unmap();
  const int result = io_->close(fd);
  // The descriptor is gone whatever close answered, so there is nothing to try again.
  if (result < 0) reportFailure(result, location_, "close", path_);
}

void RecordFile::read(uint64_t n) {
  const uint64_t previous = lastRead_;
  lastRead_ = n;
  if (const uint8_t* kept = keptRecord(n)) {
    std::memcpy(buffer_.data(), kept, buffer_.size());
    return;
  }
  if (map_.length() != 0 && readMapped(n)) return;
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
    if (n > previous && n - previous <= blockRecords && fillFromBlock(n)) return;
  }
  const size_t length = buffer_.size();
  if (readFilled(buffer_.data(), length, static_cast<off_t>((n - 1) * length)) == length) {
    keepRecord(n, buffer_.data());
  }
}

void RecordFile::readRecords(uint64_t first, std::span<uint8_t> into) {
  if (into.size() % buffer_.size() != 0) {
    throw std::invalid_argument(path_ + ": " + std::to_string(into.size()) +
                                " bytes are no whole number of records");
  }
  readFilled(into.data(), into.size(), static_cast<off_t>((first - 1) * buffer_.size()));
}

size_t RecordFile::readFilled(uint8_t* into, size_t n, off_t offset) {
  size_t got = readAt(into, n, offset);
  // A network client ends a read at the length it knew last: another machine's append is read
  // once the length was asked of the server.
  if (got < n && !oneCache_) {
    physicalCount();
    got += readAt(into + got, n - got, offset + static_cast<off_t>(got));
  }
  std::fill(into + got, into + n, ' ');
  return got;
}

size_t RecordFile::readAt(uint8_t* into, size_t n, off_t offset) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = io_->pread(fd_, into + got, n - got, offset + static_cast<off_t>(got));
    if (r < 0) {
      reportFailure(r, location_, "read", path_);
      got = 0;
      continue;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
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

bool RecordFile::readMapped(uint64_t n) {
  const size_t length = buffer_.size();
  if (n * length > map_.length()) {
    const off_t size = io_->size(fd_);
    if (size < 0 || static_cast<uint64_t>(size) < n * length ||
        !map_.map(fd_, static_cast<uint64_t>(size))) {
      return false;
    }
  }
  return map_.copy((n - 1) * length, buffer_.data(), length);
}

bool RecordFile::peek(uint64_t n, std::span<uint8_t> out) {
  const size_t length = buffer_.size();
  if (n < 1 || out.size() > length || map_.length() / length < n) return false;
  return map_.copy((n - 1) * length, out.data(), out.size());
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
  block_.clear();
  blockFirst_ = blockCount_ = 0;
  dirty_ = true;
  const size_t length = bytes.size();
  const uint64_t records = length / buffer_.size();
  const off_t start = static_cast<off_t>((first - 1) * buffer_.size());
  forgetKeptElsewhere();
  // A write that fails may have written part of the records: until it is done they are unknown.
  const off_t keptBytes = keptBytes_;
  forgetKept(first, records);
  bool shortBefore = false;
  for (;;) {
    const ssize_t r = io_->pwrite(fd_, bytes.data(), length, start);
    if (r == static_cast<ssize_t>(length)) {
      if (kept_ && keptBytes >= 0) keptBytes_ = std::max(keptBytes, start + r);
      for (uint64_t k = 0; k < records && k < kKept; ++k) {
        keepRecord(first + k, bytes.data() + k * buffer_.size());
      }
      return;
    }
    if (r < 0) {
      reportFailure(r, location_, "write", path_);
    } else if (shortBefore) {
      // Written short twice in a row: the disk has no room for the record.
      errorSink().ioFailure(kErrDiskFull, location_, "write " + path_ + ": written short");
    }
    shortBefore = r >= 0 && !shortBefore;
  }
}

uint64_t RecordFile::physicalCount() {
  if (kept_ && keptBytes_ >= 0) return static_cast<uint64_t>(keptBytes_) / buffer_.size();
  off_t size;
  while ((size = io_->size(fd_)) < 0) reportFailure(size, location_, "size of", path_);
  if (kept_) keptBytes_ = size;
  return static_cast<uint64_t>(size) / buffer_.size();
}

void RecordFile::keepAsSoleWriter() {
  kept_ = true;
  keptBytes_ = -1;
  keptData_.assign(kKept * buffer_.size(), 0);
  std::fill(std::begin(keptNumbers_), std::end(keptNumbers_), 0);
}

const uint8_t* RecordFile::keptRecord(uint64_t n) {
  if (!kept_) return nullptr;
  for (size_t k = 0; k < kKept; ++k) {
    if (keptNumbers_[k] == n) {
      keptUsed_[k] = ++keptClock_;
      return keptData_.data() + k * buffer_.size();
    }
  }
  return nullptr;
}

void RecordFile::keepRecord(uint64_t n, const uint8_t* bytes) {
  if (!kept_) return;
  size_t slot = 0;
  for (size_t k = 0; k < kKept; ++k) {
    if (keptNumbers_[k] == n) {
      slot = k;
      break;
    }
    if (keptUsed_[k] < keptUsed_[slot]) slot = k;
  }
  keptNumbers_[slot] = n;
  keptUsed_[slot] = ++keptClock_;
  std::memcpy(keptData_.data() + slot * buffer_.size(), bytes, buffer_.size());
}

void RecordFile::forgetKept(uint64_t first, uint64_t count) {
  keptBytes_ = -1;
  for (uint64_t& n : keptNumbers_) {
    if (n >= first && n - first < count) n = 0;
  }
}

void RecordFile::forgetKeptElsewhere() {
  for (RecordFile* file : openFiles()) {
    if (file != this && file->kept_ && file->device_ == device_ && file->inode_ == inode_) {
      file->forgetKept(1, UINT64_MAX);
    }
  }
}

void RecordFile::sync() {
  if (fd_ < 0) return;
  RecordFile* self = this;
  syncTogether(*io_, {&self, 1});
}

void RecordFile::finishSync(int result) {
  while (result < 0) {
    reportFailure(result, location_, "sync", path_);
    const int fd = fd_;
    io_->syncData({&fd, 1}, {&result, 1});
  }
  dirty_ = false;
}

void RecordFile::syncTogether(FileIo& io, std::span<RecordFile* const> files) {
  std::vector<int> fds;
  for (const RecordFile* file : files) fds.push_back(file->fd_);
  std::vector<int> results(fds.size());
  io.syncData(fds, results);
  for (size_t i = 0; i < files.size(); ++i) files[i]->finishSync(results[i]);
}

bool RecordFile::stillNamed() const {
  struct stat named;
  return ::stat(path_.c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
}

void RecordFile::checkStillNamed() {
  if (fd_ < 0) return;
  while (!stillNamed()) {
    errorSink().ioFailure(kErrPathNotFound, location_,
                          path_ + " is no longer the file opened under that name");
  }
}

void RecordFile::refresh() {
  if (fd_ < 0) return;
  if (!stillNamed()) {
    const std::string name = path_;
    open(name, buffer_.size(), location_);
    return;
  }
  block_.clear();
  blockFirst_ = blockCount_ = 0;
  if (kept_) forgetKept(1, UINT64_MAX);
  if (oneCache_) return;
  // A network client: its cached pages go, so that what is read next comes from the server.
  // Cheaper than a close and a new open, which cost the server several round trips.
  io_->dropCache(fd_);
}

void RecordFile::setReadAhead(size_t bytes) {
  readAhead_ = bytes;
  block_.clear();
  blockFirst_ = blockCount_ = 0;
}

bool mapsForWalk(int fd) {
  return &fileIo() == &posixFileIo() && sharesOneCache(fd);
}

void RecordFile::mapForWalk() {
  walked_ = true;
  if (oneCache_ && io_ == &posixFileIo()) {
    const off_t size = io_->size(fd_);
    if (size > 0) map_.map(fd_, static_cast<uint64_t>(size));
  }
}

uint64_t RecordFile::countCovering(uint64_t n) {
  if (!walked_ || n > knownCount_) knownCount_ = physicalCount();
  return knownCount_;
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
  std::vector<RecordFile*> dirty;
  for (RecordFile* file : openFiles()) {
    if (file->dirty_) dirty.push_back(file);
  }
  // The files opened on one FileIo are flushed together.
  while (!dirty.empty()) {
    FileIo* io = dirty.front()->io_;
    const auto others = std::stable_partition(dirty.begin(), dirty.end(),
                                              [&](const RecordFile* f) { return f->io_ == io; });
    const std::vector<RecordFile*> together(dirty.begin(), others);
    dirty.erase(dirty.begin(), others);
    syncTogether(*io, together);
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
  keepRightsOf(fd, into);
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
