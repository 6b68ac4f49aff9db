/*
 * Sorts entries by ordering small Key values that point into run_, so the entries themselves are
 * not moved while sorting. finishInput picks one of two modes: if no run was flushed, next() reads
 * run_ through order_; otherwise it merges the runs from the sort file. Calls go add, finishInput,
 * next until it returns false, then remove.
 */
#include "core/records/external_sort.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace records {

// The sort file is created before it is known whether the input needs it, so remove() is due in
// both modes.
ExternalSort::ExternalSort(std::string sortFile, size_t entryLength, size_t runEntries,
                           size_t keyWidth, int location)
    : sortFile_(std::move(sortFile)),
      entryLength_(entryLength),
      runEntries_(runEntries),
      keyWidth_(keyWidth),
      location_(location) {
  writer_.create(sortFile_, entryLength_, location_);
}

// Closes the merge's descriptor but leaves the sort file in place; remove() deletes it.
ExternalSort::~ExternalSort() {
  if (fd_ >= 0) fileIo().close(fd_);
}

void ExternalSort::add(std::span<const uint8_t> entry) {
  if (merging_ || entry.size() != entryLength_) {
    throw std::logic_error("sort entry of the wrong length or after the input ended");
  }
  // A full run is flushed when a further entry arrives, not when it fills. With runEntries 1000,
  // the 1000th entry stays in memory and the 1001st causes the flush.
  if (inRun_ == runEntries_) flushRun();
  // The run grows as entries come, so that a small sort holds little.
  if (inRun_ == runRoom_) growRun(std::min(runEntries_, std::max<size_t>(2 * inRun_, 1024)));
  std::memcpy(run_.get() + inRun_ * entryLength_, entry.data(), entryLength_);
  ++inRun_;
  ++count_;
}

void ExternalSort::expect(uint64_t entries) {
  if (entries > runRoom_) growRun(static_cast<size_t>(std::min<uint64_t>(entries, runEntries_)));
}

// The new room must not be below inRun_, as the entries held are copied into it.
void ExternalSort::growRun(size_t entries) {
  auto larger = std::make_unique_for_overwrite<uint8_t[]>(entries * entryLength_);
  if (inRun_ > 0) std::memcpy(larger.get(), run_.get(), inRun_ * entryLength_);
  run_ = std::move(larger);
  runRoom_ = entries;
}

// Putting the first byte highest makes integer order equal byte order: a two-byte key 01 02 gives
// high 0x0102000000000000 and low 0.
ExternalSort::Key ExternalSort::keyOf(const uint8_t* entry, uint32_t index) const {
  uint8_t bytes[16] = {};
  std::memcpy(bytes, entry, std::min<size_t>(keyWidth_, 16));
  uint64_t high = 0;
  uint64_t low = 0;
  for (int k = 0; k < 8; ++k) {
    high = (high << 8) | bytes[k];
    low = (low << 8) | bytes[8 + k];
  }
  return {high, low, index};
}

// The entries' bytes are read just when the first 16 tie and the key is longer.
int ExternalSort::compare(const Key& a, const uint8_t* entryA, const Key& b,
                          const uint8_t* entryB) const {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  return keyWidth_ > 16 ? std::memcmp(entryA + 16, entryB + 16, keyWidth_ - 16) : 0;
}

void ExternalSort::sortRun() {
  const uint8_t* base = run_.get();
  const size_t length = entryLength_;
  order_.resize(inRun_);
  for (size_t k = 0; k < inRun_; ++k) {
    order_[k] = keyOf(base + k * length, static_cast<uint32_t>(k));
  }
  std::sort(order_.begin(), order_.end(), [&](const Key& a, const Key& b) {
    const int c = compare(a, base + a.index * length, b, base + b.index * length);
    // std::sort is not stable, so the index keeps equal keys in the order they were added.
    return c != 0 ? c < 0 : a.index < b.index;
  });
}

void ExternalSort::flushRun() {
  if (inRun_ == 0) return;
  sortRun();
  const uint8_t* base = run_.get();
  const size_t length = entryLength_;
  Run run;
  // Bounds count entries, not bytes: the third run of 1000 gets first 2000 and end 3000.
  run.first = writer_.written();
  for (const Key& k : order_) writer_.append({base + k.index * length, length});
  run.end = writer_.written();
  run.nextRead = run.first;
  runs_.push_back(std::move(run));
  inRun_ = 0;
}

void ExternalSort::finishInput() {
  merging_ = true;
  if (runs_.empty()) {
    // Everything fitted one run: no sort file to write and read back.
    writer_.close();
    sortRun();
    inMemory_ = true;
    return;
  }
  // This last run is never empty, because add() stores an entry right after each flush.
  flushRun();
  // The writer must finish before the file is read back, and the run's memory is released before
  // the merge buffers are allocated.
  writer_.close();
  run_.reset();
  runRoom_ = 0;
  order_.clear();
  order_.shrink_to_fit();
  FileIo& io = fileIo();
  while ((fd_ = io.open(sortFile_)) < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-fd_), location_, "open " + sortFile_);
  }
  // With 8 runs of 100-byte entries each buffer gets 4194304 / 8 / 100 = 5242 entries; with 1000
  // runs the share is 41, so the minimum of 64 applies.
  const size_t perRun =
      std::max(kMergeBufferEntries, kMergeBufferBytes / runs_.size() / entryLength_);
  for (size_t i = 0; i < runs_.size(); ++i) {
    runs_[i].buffer.resize(perRun * entryLength_);
    if (refill(runs_[i])) heap_.push_back(i);
  }
  // The standard heap keeps its greatest element in front, so the swapped arguments bring the
  // smallest head there.
  std::make_heap(heap_.begin(), heap_.end(), [&](size_t a, size_t b) { return heapLess(b, a); });
}

bool ExternalSort::refill(Run& run) {
  // Capped at the run's end, so that a buffer never takes in entries of the next run.
  const uint64_t want =
      std::min<uint64_t>(run.buffer.size() / entryLength_, run.end - run.nextRead);
  if (want == 0) return false;
  const size_t bytes = static_cast<size_t>(want) * entryLength_;
  size_t got = 0;
  while (got < bytes) {
    // A read may return fewer bytes than asked, so each pass continues at got; after a failure the
    // sink lets pass, the same remainder is tried again.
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
  run.key = keyOf(run.buffer.data(), 0);
  return true;
}

std::span<const uint8_t> ExternalSort::head(const Run& run) const {
  return {run.buffer.data() + run.at * entryLength_, entryLength_};
}

bool ExternalSort::heapLess(size_t a, size_t b) const {
  // Runs hold the entries in the order they were added, so the earlier run goes first on a tie.
  const Run& ra = runs_[a];
  const Run& rb = runs_[b];
  const int c = compare(ra.key, head(ra).data(), rb.key, head(rb).data());
  return c != 0 ? c < 0 : a < b;
}

bool ExternalSort::next(std::span<uint8_t> out) {
  if (inMemory_) {
    if (given_ == order_.size()) return false;
    std::memcpy(out.data(), run_.get() + order_[given_++].index * entryLength_, entryLength_);
    return true;
  }
  if (heap_.empty()) return false;
  const auto greater = [&](size_t a, size_t b) { return heapLess(b, a); };
  // The run must leave the heap order before its head changes. pop_heap moves its index to the
  // back, where push_heap sifts it in again under the new key, or pop_back drops it once the run
  // is spent.
  std::pop_heap(heap_.begin(), heap_.end(), greater);
  const size_t i = heap_.back();
  Run& run = runs_[i];
  // Copied out before advancing, since refill overwrites the buffer.
  std::memcpy(out.data(), head(run).data(), entryLength_);
  if (++run.at < run.held) {
    run.key = keyOf(head(run).data(), 0);
    std::push_heap(heap_.begin(), heap_.end(), greater);
  } else if (refill(run)) {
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
