/*
 * Hands back (key, record) entries in ascending key order, either straight from the sorted buffer
 * or by merging runs from the file. The calls must come as clear(), add() for each entry, finish()
 * once, then next() until it returns nothing. A runsWritten_ of zero selects the memory path in
 * both finish() and next(). While merging, the heap holds at most one entry per run, and next()
 * replaces the one it takes from the same run.
 */
#include "apps/wipd/sort_runs.h"

#include <algorithm>
#include <cmath>

#include "core/records/report_work_files.h"

namespace wipd {
namespace {

constexpr size_t kRunBuffer = 64;

bool keyBelow(const SortItem& a, const SortItem& b) {
  return a.key < b.key;
}

// Heap order: the smallest key on top, the lower run number winning a tie.
bool heapAfter(const std::pair<SortItem, size_t>& a, const std::pair<SortItem, size_t>& b) {
  // The comparison is reversed because the standard heap functions keep the greatest element on
  // top.
  if (a.first.key != b.first.key) return a.first.key > b.first.key;
  return a.second > b.second;
}

}  // namespace

// Group 2, date key 1240315 and sequence 7 give 2124031500007 for a debit. The fields stay apart
// while the sequence is below 100000, the date key below 10^7 and the group below 1000; such keys
// are under 2^53, so a double holds them exactly.
double sortKey(bool credit, int group, long dateKey, uint64_t sequence) {
  return (credit ? 1e15 : 0) + group * 1e12 + static_cast<double>(dateKey) * 1e5 +
         static_cast<double>(sequence);
}

int referenceOf(double key) {
  // The remainder of the whole part is the same, and cheaper than fmod's long division of a
  // large key, for every key an integer can hold.
  if (std::fabs(key) < 9e18) return static_cast<int>(static_cast<int64_t>(key) % 100000);
  return static_cast<int>(std::fmod(key, 100000.0));
}

// The file itself is left alone: runsWritten_ returns to zero, so the next runs overwrite it from
// record 1.
void SortRuns::clear() {
  items_.clear();
  count_ = runsWritten_ = 0;
  position_ = 0;
  runs_.clear();
  heap_.clear();
}

void SortRuns::add(double key, uint64_t record) {
  // The full buffer is written only when another entry arrives, so exactly 180 entries still stay
  // in memory.
  if (items_.size() == kSortRunLength) writeRun();
  items_.push_back({key, record});
  ++count_;
}

void SortRuns::writeRun() {
  std::sort(items_.begin(), items_.end(), keyBelow);
  // This relies on every earlier run being full; only the last one, written by finish(), may be
  // shorter.
  const uint64_t first = runsWritten_ * kSortRunLength + 1;
  for (size_t i = 0; i < items_.size(); ++i) {
    records::SortEntry entry;
    entry.setSortKey(items_[i].key);
    entry.setSortRecord(items_[i].record);
    entry.copyTo(file_.buffer());
    file_.write(first + i);
  }
  runs_.push_back({first, items_.size(), 0, {}, 0});
  ++runsWritten_;
  items_.clear();
}

void SortRuns::finish() {
  if (runsWritten_ == 0) {
    std::sort(items_.begin(), items_.end(), keyBelow);
    return;
  }
  if (!items_.empty()) writeRun();
  file_.setReadAhead(kRunBuffer * records::kReportSortRecordLength);
  for (size_t r = 0; r < runs_.size(); ++r) pushHead(r);
}

// Returns false once the run is used up: a run of 180 is read as 64, 64 and 52 entries, then
// nothing.
bool SortRuns::refill(Run& run) {
  run.buffer.clear();
  run.position = 0;
  const uint64_t take = std::min<uint64_t>(kRunBuffer, run.length - run.read);
  for (uint64_t i = 0; i < take; ++i) {
    file_.read(run.first + run.read + i);
    const records::SortEntry entry(file_.buffer());
    run.buffer.push_back({entry.sortKey(), entry.sortRecord()});
  }
  run.read += take;
  return take > 0;
}

void SortRuns::pushHead(size_t r) {
  Run& run = runs_[r];
  // A run with nothing left is simply not put back, so the heap is empty when all runs are
  // finished.
  if (run.position == run.buffer.size() && !refill(run)) return;
  heap_.push_back({run.buffer[run.position++], r});
  std::push_heap(heap_.begin(), heap_.end(), heapAfter);
}

std::optional<SortItem> SortRuns::next() {
  if (runsWritten_ == 0) {
    if (position_ == items_.size()) return std::nullopt;
    return items_[position_++];
  }
  if (heap_.empty()) return std::nullopt;
  std::pop_heap(heap_.begin(), heap_.end(), heapAfter);
  const auto [item, run] = heap_.back();
  heap_.pop_back();
  pushHead(run);
  return item;
}

}  // namespace wipd
