// The ordering of one client's transactions for the detail sections: (key, record) entries
// collected 180 at a time; a client with more than 180 entries has each full buffer sorted and
// written as a run to the station's sort file qksortNN.dta (run k in records 180 (k - 1) + 1 to
// 180 k), and the runs are merged through a heap over their heads, each run read 64 entries at a
// time. A client whose entries fit one buffer is sorted in memory and never touches the file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/records/record_file.h"

namespace wipd {

inline constexpr size_t kSortRunLength = 180;

// key = C 10^15 + G 10^12 + D 10^5 + S: C 1 for a credit, G the subtotal group, D the date key
// cYYMMDD, S the transaction's place in the client's chain (from 1).
double sortKey(bool credit, int group, long dateKey, uint64_t sequence);
// The reference number printed for a key: its last five digits.
int referenceOf(double key);

struct SortItem {
  double key = 0;
  uint64_t record = 0;
};

class SortRuns {
 public:
  // file: the open sort file (16-byte records), used only for clients of more than one run.
  explicit SortRuns(records::RecordFile& file) : file_(file) {}

  // Empties the collection for the next section.
  void clear();
  void add(double key, uint64_t record);
  // The entries added.
  uint64_t count() const { return count_; }
  // Ends the collection; the entries are then taken in key order by next().
  void finish();
  std::optional<SortItem> next();

 private:
  struct Run {
    uint64_t first = 0;  // record of the run's first entry
    uint64_t length = 0;
    uint64_t read = 0;  // entries taken into buffer so far
    std::vector<SortItem> buffer;
    size_t position = 0;
  };
  void writeRun();
  bool refill(Run& run);
  void pushHead(size_t run);

  records::RecordFile& file_;
  std::vector<SortItem> items_;
  uint64_t count_ = 0;
  uint64_t runsWritten_ = 0;
  size_t position_ = 0;
  std::vector<Run> runs_;
  std::vector<std::pair<SortItem, size_t>> heap_;  // run heads and their run
};

}  // namespace wipd
