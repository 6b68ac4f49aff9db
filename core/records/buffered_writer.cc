/*
 * Collects fixed-length records in memory and writes them to a newly created file in sequential
 * blocks. create must come first, append flushes a full buffer before adding to it, and close
 * writes the rest. Failures go to the error sink; in the open, write and sync loops, a sink that
 * returns causes another try.
 */
#include "core/records/buffered_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"
#include "core/records/safe_open.h"

namespace records {

// Records still in the buffer are dropped here, so a complete file needs close first.
BufferedWriter::~BufferedWriter() {
  if (fd_ >= 0) io_->close(fd_);
}

void BufferedWriter::create(const std::string& fullName, size_t recordLength, int location,
                            size_t bufferBytes) {
  if (isOpen()) close();
  removeFile(fullName, location);
  io_ = &fileIo();
  path_ = fullName;
  recordLength_ = recordLength;
  location_ = location;
  int fd;
  while ((fd = io_->open(path_)) < 0) {
    errorSink().ioFailure(fd == -ENOENT ? kErrPathNotFound : errorNumberFromErrno(-fd), location,
                          "create " + path_ + ": " + describeOpenError(-fd));
  }
  fd_ = fd;
  // Rounded down to whole records, but at least one: 1000 bytes with records of 300 give 900. This
  // lets append test for a full buffer by equality.
  buffer_.assign(std::max(bufferBytes / recordLength, size_t{1}) * recordLength, 0);
  used_ = 0;
  flushedBytes_ = 0;
  written_ = 0;
}

void BufferedWriter::append(std::span<const uint8_t> record) {
  if (record.size() != recordLength_) {
    throw std::invalid_argument("record of " + std::to_string(record.size()) + " bytes for " +
                                path_);
  }
  if (used_ == buffer_.size()) flush();
  std::memcpy(buffer_.data() + used_, record.data(), recordLength_);
  used_ += recordLength_;
  ++written_;
}

void BufferedWriter::flush() {
  size_t done = 0;
  while (done < used_) {
    const ssize_t r = io_->pwrite(fd_, buffer_.data() + done, used_ - done,
                                  static_cast<off_t>(flushedBytes_ + done));
    if (r < 0) {
      errorSink().ioFailure(errorNumberFromErrno(static_cast<int>(-r)), location_,
                            "write " + path_ + ": " + std::strerror(static_cast<int>(-r)));
    } else if (r == 0) {
      errorSink().ioFailure(kErrDiskFull, location_, "write " + path_ + ": no room");
    } else {
      // A short write goes on where it stopped: with 400 of 900 bytes written, the next call sends
      // the other 500.
      done += static_cast<size_t>(r);
    }
  }
  flushedBytes_ += used_;
  used_ = 0;
}

void BufferedWriter::sync() {
  flush();
  int r;
  while ((r = io_->fsync(fd_)) < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-r), location_,
                          "sync " + path_ + ": " + std::strerror(-r));
  }
}

void BufferedWriter::close() {
  if (fd_ < 0) return;
  flush();
  const int fd = fd_;
  // Cleared before the call, so that a failure that throws cannot make the destructor close the
  // descriptor again.
  fd_ = -1;
  const int r = io_->close(fd);
  if (r < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-r), location_,
                          "close " + path_ + ": " + std::strerror(-r));
  }
}

}  // namespace records
