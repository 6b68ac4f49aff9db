/*
 * Reads fixed-length records by number, counted from 1, out of a file it opens itself. open
 * chooses between a memory mapping and a buffer of whole records, and read serves either way
 * through the same one-record buffer. The span it returns is therefore overwritten by the next
 * read. read does not check n, which must lie between 1 and the record count.
 */
#include "apps/reorg/side_file_reader.h"

#include <algorithm>
#include <cstring>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

// result is a negated errno value, so -2 is reported as error 2.
void failed(ssize_t result, int location, const std::string& what) {
  const int err = static_cast<int>(-result);
  records::errorSink().ioFailure(records::errorNumberFromErrno(err), location,
                                 what + ": " + std::strerror(err));
}

}  // namespace

SideFileReader::~SideFileReader() {
  if (fd_ >= 0) records::fileIo().close(fd_);
}

void SideFileReader::open(const std::string& fullName, size_t recordLength, int location) {
  close();
  path_ = records::resolveFileName(fullName);
  length_ = recordLength;
  location_ = location;
  records::FileIo& io = records::fileIo();
  while ((fd_ = io.open(path_)) < 0) failed(fd_, location, "open " + path_);
  off_t size;
  while ((size = io.size(fd_)) < 0) failed(size, location, "size of " + path_);
  // The division drops an incomplete record at the end: 1050 bytes at length 100 give 10 records.
  count_ = static_cast<uint64_t>(size) / length_;
  if (records::mapsForWalk(fd_)) map_.map(fd_, count_ * length_);
  // A record longer than kBlockBytes still gets a block of one.
  perBlock_ = std::max<size_t>(kBlockBytes / length_, 1);
  block_.resize(perBlock_ * length_);
  // An empty range makes the first read load a block.
  blockFirst_ = blockCount_ = 0;
  record_.resize(length_);
}

void SideFileReader::close() {
  map_.unmap();
  if (fd_ < 0) return;
  records::fileIo().close(fd_);
  fd_ = -1;
}

std::span<uint8_t> SideFileReader::read(uint64_t n) {
  if (mapped()) {
    if (!map_.copy((n - 1) * length_, record_.data(), length_)) {
      records::reportDamagedFile(location_, path_ + ": shorter than when it was opened");
    }
    return record_;
  }
  if (n < blockFirst_ || n >= blockFirst_ + blockCount_) {
    // Blocks start at fixed places: with 10 records per block, record 25 loads from 21. If the
    // file has 27 records, the block holds 7.
    blockFirst_ = (n - 1) / perBlock_ * perBlock_ + 1;
    blockCount_ = std::min<uint64_t>(perBlock_, count_ - blockFirst_ + 1);
    const size_t bytes = static_cast<size_t>(blockCount_) * length_;
    size_t got = 0;
    // pread may return fewer bytes than asked for, so reading goes on until the block is full.
    while (got < bytes) {
      const ssize_t r =
          records::fileIo().pread(fd_, block_.data() + got, bytes - got,
                                  static_cast<off_t>((blockFirst_ - 1) * length_ + got));
      if (r < 0) {
        failed(r, location_, "read " + path_);
      } else if (r == 0) {
        records::reportDamagedFile(location_, path_ + ": shorter than when it was opened");
      } else {
        got += static_cast<size_t>(r);
      }
    }
  }
  std::memcpy(record_.data(), block_.data() + (n - blockFirst_) * length_, length_);
  return record_;
}

}  // namespace reorg
