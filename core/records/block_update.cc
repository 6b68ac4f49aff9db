/*
 * Keeps one block of consecutive records in memory and moves it forward through the file. record()
 * hands out a span into the block and loads a new one when n lies past its end; loading first
 * writes back a block marked as changed. The last block has no successor, so its changes reach the
 * file only through close().
 */
#include "core/records/block_update.h"

#include <algorithm>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace records {

BlockUpdate::~BlockUpdate() {
  if (fd_ >= 0) io_->close(fd_);
}

void BlockUpdate::open(const std::string& fullName, size_t recordLength, int location,
                       size_t blockBytes) {
  if (fd_ >= 0) close();
  io_ = &fileIo();
  path_ = resolveFileName(fullName);
  recordLength_ = recordLength;
  location_ = location;
  int fd;
  while ((fd = io_->open(path_)) < 0) reportIoFailure(fd, location, "open", path_);
  fd_ = fd;
  off_t size;
  while ((size = io_->size(fd_)) < 0) reportIoFailure(size, location, "size of", path_);
  physicalCount_ = static_cast<uint64_t>(size) / recordLength;
  // Whole records only, and at least one: 262144 bytes with records of 77 give 3404 records.
  blockRecords_ = std::max<size_t>(blockBytes / recordLength, 1);
  block_.assign(blockRecords_ * recordLength, ' ');
  blockFirst_ = blockCount_ = 0;
  dirty_ = written_ = false;
}

std::span<uint8_t> BlockUpdate::record(uint64_t n) {
  // A block from record 1 with 3404 records serves up to 3404; record 3405 loads the next. Loading
  // reuses the same memory, so a span handed out earlier then shows other records.
  if (blockFirst_ == 0 || n >= blockFirst_ + blockCount_) load(n);
  return std::span<uint8_t>(block_).subspan((n - blockFirst_) * recordLength_, recordLength_);
}

void BlockUpdate::load(uint64_t n) {
  // Must run before blockFirst_ and blockCount_ change, since they tell where the old block
  // belongs.
  writeBack();
  blockFirst_ = n;
  // The last block may be short: in a file of 10 records, loading from 9 gives 2.
  blockCount_ = std::min<uint64_t>(blockRecords_, physicalCount_ - n + 1);
  const size_t bytes = blockCount_ * recordLength_;
  const off_t start = static_cast<off_t>((n - 1) * recordLength_);
  size_t got = 0;
  // A read may return fewer bytes than asked, so the loop continues from what has arrived.
  while (got < bytes) {
    const ssize_t r = io_->pread(fd_, block_.data() + got, bytes - got, start + got);
    if (r < 0) {
      reportIoFailure(r, location_, "read", path_);
    } else if (r == 0) {
      reportDamagedFile(location_, path_ + " became shorter while it was read");
    } else {
      got += static_cast<size_t>(r);
    }
  }
}

void BlockUpdate::writeBack() {
  if (!dirty_) return;
  const size_t bytes = blockCount_ * recordLength_;
  const off_t start = static_cast<off_t>((blockFirst_ - 1) * recordLength_);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t r = io_->pwrite(fd_, block_.data() + done, bytes - done, start + done);
    if (r < 0) {
      reportIoFailure(r, location_, "write", path_);
    } else if (r == 0) {
      errorSink().ioFailure(kErrDiskFull, location_, "write " + path_ + ": no room");
    } else {
      done += static_cast<size_t>(r);
    }
  }
  dirty_ = false;
  written_ = true;
}

void BlockUpdate::close() {
  if (fd_ < 0) return;
  writeBack();
  // A walk that changed nothing skips the sync.
  int r;
  while (written_ && (r = io_->fsync(fd_)) < 0) reportIoFailure(r, location_, "sync", path_);
  const int fd = fd_;
  fd_ = -1;
  io_->close(fd);
}

}  // namespace records
