// An external sort of fixed-length entries ordered by their first keyWidth bytes, compared byte
// by byte (a caller encodes its keys so that the bytes order them; the first 16 are compared as
// two integers): entries are collected in memory in runs of at most runEntries. Input that fits
// one run is sorted and given out from memory. Otherwise each full run is sorted and appended to
// a sort file, and the runs are then merged through a heap over their head entries, each run
// read through a buffer of at least 64 entries. Memory holds one run plus the merge buffers; the
// sort file holds everything else, so any number of entries can be sorted. Reads and writes go
// through the FileIo in force and report to the error sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/records/buffered_writer.h"

namespace records {

class ExternalSort {
 public:
  static constexpr size_t kMergeBufferEntries = 64;
  // The merge buffers of all runs together hold about this much, 64 entries a run at least.
  static constexpr size_t kMergeBufferBytes = 4 * 1024 * 1024;

  // Entries of equal keys come out in the order they were added.
  // REQUIRES: 1 <= keyWidth <= entryLength, runEntries >= 1.
  ExternalSort(std::string sortFile, size_t entryLength, size_t runEntries, size_t keyWidth,
               int location = 0);
  ~ExternalSort();
  ExternalSort(const ExternalSort&) = delete;
  ExternalSort& operator=(const ExternalSort&) = delete;

  // Makes room in memory for the entries expected (at most a run's), so that the run does not
  // grow piece by piece.
  void expect(uint64_t entries);
  // Adds an entry. REQUIRES: entry.size() == entryLength; finishInput not yet called.
  void add(std::span<const uint8_t> entry);
  // Ends the input: the last run is written and the merge starts.
  void finishInput();
  // The next entry in order into out; false when every entry was given.
  // REQUIRES: finishInput was called, out.size() >= entryLength.
  bool next(std::span<uint8_t> out);
  uint64_t count() const { return count_; }
  // The runs written to the sort file (0 when every entry was sorted in memory).
  size_t runCount() const { return runs_.size(); }
  // Closes and removes the sort file.
  void remove();

 private:
  // An entry's key as two integers (its first 16 bytes, high byte first, zeros past keyWidth)
  // and its place in the run, which orders equal keys.
  struct Key {
    uint64_t high;
    uint64_t low;
    uint32_t index;
  };

  struct Run {
    uint64_t first = 0;  // entry index of the run's first entry in the sort file
    uint64_t end = 0;    // one past its last entry
    uint64_t nextRead = 0;
    std::vector<uint8_t> buffer;
    size_t held = 0;  // entries in buffer
    size_t at = 0;    // the head entry's slot
    Key key{};        // the head entry's key
  };

  // Makes the run's memory hold entries entries, keeping those it holds.
  void growRun(size_t entries);
  // Sorts the run in memory into order_.
  void sortRun();
  void flushRun();
  // Refills run's buffer from the sort file; false when the run is spent.
  bool refill(Run& run);
  std::span<const uint8_t> head(const Run& run) const;
  Key keyOf(const uint8_t* entry, uint32_t index) const;
  // The order of two entries' keys: below 0, 0 or above 0.
  int compare(const Key& a, const uint8_t* entryA, const Key& b, const uint8_t* entryB) const;
  bool heapLess(size_t a, size_t b) const;

  std::string sortFile_;
  size_t entryLength_;
  size_t runEntries_;
  size_t keyWidth_;
  int location_;
  BufferedWriter writer_;
  std::unique_ptr<uint8_t[]> run_;  // not cleared: every byte used is written first
  size_t runRoom_ = 0;              // entries run_ holds
  std::vector<Key> order_;
  size_t inRun_ = 0;
  size_t given_ = 0;       // entries given out of an in-memory sort
  bool inMemory_ = false;  // every entry fitted one run: next() serves run_ in order_
  uint64_t count_ = 0;
  bool merging_ = false;
  int fd_ = -1;
  std::vector<Run> runs_;
  std::vector<size_t> heap_;  // indexes of runs with a head, smallest head first
};

}  // namespace records
