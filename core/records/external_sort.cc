/*
 * Sorts more entries than memory holds. add fills a run buffer, flushRun sorts it and appends it
 * to the sort file, and finishInput switches from writing to merging by opening that file for
 * reading. next then takes the smallest head from a heap of run indexes and refills that run's
 * buffer as it drains. Calls go add, finishInput, next, then remove, since the destructor leaves
 * the file in place.
 */
#include "core/records/external_sort.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace records {

ExternalSort::ExternalSort(std::string sortFile, size_t entryLength, size_t runEntries,
                           size_t keyWidth, int location)
    : sortFile_(std::move(sortFile)),
      entryLength_(entryLength),
      runEntries_(runEntries),
      keyWidth_(keyWidth),
      location_(location) {
  run_.resize(entryLength_ * runEntries_);
  order_.resize(runEntries_);
  writer_.create(sortFile_, entryLength_, location_);
}

ExternalSort::~ExternalSort() {
  if (fd_ >= 0) fileIo().close(fd_);
}

void ExternalSort::add(std::span<const uint8_t> entry) {
  if (merging_ || entry.size() != entryLength_) {
    throw std::logic_error("sort entry of the wrong length or after the input ended");
  }
  // A full run is flushed only when another entry arrives; with runEntries 1000, 2500 entries give
  // runs [0, 1000), [1000, 2000) and, from finishInput, [2000, 2500).
  if (inRun_ == runEntries_) flushRun();
  std::memcpy(run_.data() + inRun_ * entryLength_, entry.data(), entryLength_);
  ++inRun_;
  ++count_;
}

void ExternalSort::flushRun() {
  if (inRun_ == 0) return;
  // Sorts indexes rather than entries, so the entry bytes are copied only once, on their way to
  // the writer.
  std::iota(order_.begin(), order_.begin() + static_cast<ptrdiff_t>(inRun_), 0u);
  const uint8_t* base = run_.data();
  const size_t length = entryLength_;
  std::sort(order_.begin(), order_.begin() + static_cast<ptrdiff_t>(inRun_),
            [&](uint32_t a, uint32_t b) { return less(base + a * length, base + b * length); });
  Run run;
  run.first = writer_.written();
  for (size_t k = 0; k < inRun_; ++k) writer_.append({base + order_[k] * length, length});
  run.end = writer_.written();
  run.nextRead = run.first;
  runs_.push_back(std::move(run));
  inRun_ = 0;
}

void ExternalSort::finishInput() {
  flushRun();
  // The writer must be closed before the merge reads the file back.
  writer_.close();
  run_.clear();
  run_.shrink_to_fit();
  merging_ = true;
  FileIo& io = fileIo();
  while ((fd_ = io.open(sortFile_)) < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-fd_), location_, "open " + sortFile_);
  }
  for (size_t i = 0; i < runs_.size(); ++i) {
    runs_[i].buffer.resize(kMergeBufferEntries * entryLength_);
    if (refill(runs_[i])) heap_.push_back(i);
  }
  // The standard heap keeps its largest element in front, so the swapped arguments bring the
  // smallest head there.
  std::make_heap(heap_.begin(), heap_.end(), [&](size_t a, size_t b) { return heapLess(b, a); });
}

bool ExternalSort::refill(Run& run) {
  // A run of 150 entries is read as 64, 64 and 22; the next call finds none left and returns
  // false.
  const uint64_t want = std::min<uint64_t>(kMergeBufferEntries, run.end - run.nextRead);
  if (want == 0) return false;
  const size_t bytes = static_cast<size_t>(want) * entryLength_;
  size_t got = 0;
  // A short read or a retried failure continues at got, keeping the bytes already read.
  while (got < bytes) {
    const ssize_t r = fileIo().pread(fd_, run.buffer.data() + got, bytes - got,
                                     static_cast<off_t>(run.nextRead * entryLength_ + got));
    if (r < 0) {
      errorSink().ioFailure(errorNumberFromErrno(static_cast<int>(-r)), location_,
                            "read " + sortFile_);
    } else if (r == 0) {
      reportDamagedFile(location_, sortFile_ + ": shorter than its runs");
    } else {
      got += static_cast<size_t>(r);
    }
  }
  run.nextRead += want;
  run.held = static_cast<size_t>(want);
  run.at = 0;
  return true;
}

std::span<const uint8_t> ExternalSort::head(const Run& run) const {
  return {run.buffer.data() + run.at * entryLength_, entryLength_};
}

bool ExternalSort::heapLess(size_t a, size_t b) const {
  return less(head(runs_[a]).data(), head(runs_[b]).data());
}

bool ExternalSort::next(std::span<uint8_t> out) {
  if (heap_.empty()) return false;
  const auto greater = [&](size_t a, size_t b) { return heapLess(b, a); };
  // pop_heap moves the smallest run to the back, outside the heap, so its head can advance without
  // breaking the heap order.
  std::pop_heap(heap_.begin(), heap_.end(), greater);
  const size_t i = heap_.back();
  Run& run = runs_[i];
  std::memcpy(out.data(), head(run).data(), entryLength_);
  // held and at are reset by refill, so the run goes back with a valid head or is dropped for
  // good.
  if (++run.at < run.held || refill(run)) {
    std::push_heap(heap_.begin(), heap_.end(), greater);
  } else {
    heap_.pop_back();
  }
  return true;
}

void ExternalSort::remove() {
  writer_.close();
  if (fd_ >= 0) {
    fileIo().close(fd_);
    fd_ = -1;
  }
  removeFile(sortFile_, location_);
}

}  // namespace records
