// A guard for walks along record-link chains: every link followed is checked against the number
// of records of its file, and a link the walk has followed before is a loop, however early the
// walk would have stopped. Either is a damaged file, reported through reportDamagedFile; a walk
// never hangs, reads past its file or shows one record twice. Counts are checked the same way.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace records {

class ChainGuard {
 public:
  // limit: the records of the file the chain runs through; what names the chain in the report.
  ChainGuard(uint64_t limit, int location, std::string what)
      : limit_(limit), location_(location), what_(std::move(what)) {}
  // A chain of file, walked while other stations may append to it (no lock held): a link past
  // the records counted is checked against the file's records counted again, since the record
  // it names may have been appended after the count (on a network, many round trips before).
  ChainGuard(RecordFile& file, int location, std::string what)
      : ChainGuard(file.physicalCount(), location, std::move(what)) {
    file_ = &file;
  }

  // Checks a link (not 0) before it is followed.
  void check(uint64_t link) {
    if (link == kDamagedLink) {
      reportDamagedFile(location_, what_ + ": a link that is no record number");
    }
    if (link > limit_ && file_) limit_ = file_->physicalCount();
    if (link == 0 || link > limit_) {
      reportDamagedFile(location_, what_ + ": link " + std::to_string(link) +
                                       " outside the file of " + std::to_string(limit_) +
                                       " records");
    }
    if (!visited_.insert(link).second) {
      reportDamagedFile(location_, what_ + ": the chain loops at record " + std::to_string(link));
    }
  }

 private:
  uint64_t limit_;
  RecordFile* file_ = nullptr;
  int location_;
  std::string what_;
  std::unordered_set<uint64_t> visited_;
};

// A count that claims more records than its file holds (capacity) is a damaged file.
inline void checkCount(uint64_t count, uint64_t capacity, int location, const std::string& what) {
  if (count > capacity) {
    reportDamagedFile(location, what + ": count " + std::to_string(count) + " above its " +
                                    std::to_string(capacity) + " records");
  }
}

}  // namespace records
