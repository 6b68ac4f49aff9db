/*
 * Appends records of one fixed length to a new file, replacing what was there, and counts them so
 * that callers can use the count as the last record's number. The totals and the progress display
 * are shared by all writers in the process, without locking.
 */
#include "tools/qkseed/sequential_writer.h"

#include <filesystem>
#include <stdexcept>

namespace qkseed {

namespace {

constexpr size_t kBufferBytes = 1 << 20;

tools::Progress* shownOn = nullptr;
uint64_t files = 0;
uint64_t records = 0;

}  // namespace

SequentialWriter::SequentialWriter(const std::string& path, size_t recordLength)
    : path_(path), recordLength_(recordLength), file_(std::fopen(path.c_str(), "wb")) {
  if (file_ == nullptr) throw std::runtime_error("cannot create " + path);
  std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
  ++files;
  if (shownOn != nullptr) shownOn->start(std::filesystem::path(path).filename().string(), 0);
}

SequentialWriter::~SequentialWriter() {
  // Ignores a failed close, so callers need close() to learn of one.
  if (file_ != nullptr) std::fclose(file_);
}

void SequentialWriter::append(std::span<const uint8_t> record) {
  if (record.size() != recordLength_ ||
      std::fwrite(record.data(), 1, record.size(), file_) != record.size()) {
    throw std::runtime_error("cannot write " + path_);
  }
  ++written_;
  ++records;
  if (shownOn != nullptr) shownOn->advance(written_);
}

void SequentialWriter::close() {
  if (file_ == nullptr) return;
  // Buffered data may fail only here, so both results count. The pointer is cleared before the
  // throw to keep the destructor from closing the file twice.
  const bool ok = std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok || !closed) throw std::runtime_error("cannot write " + path_);
}

void SequentialWriter::showProgressOn(tools::Progress* progress) {
  shownOn = progress;
}

uint64_t SequentialWriter::filesWritten() {
  return files;
}

uint64_t SequentialWriter::recordsWritten() {
  return records;
}

}  // namespace qkseed
