// A guard for walks along record-link chains: every link followed is checked against the number
// of records of its file, and a link the walk has followed before is a loop, however early the
// walk would have stopped. Either is a damaged file, reported through reportDamagedFile; a walk
// never hangs, reads past its file or shows one record twice. Counts are checked the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace records {

class ChainGuard {
 public:
  // limit: the records of the file the chain runs through; what names the chain in the report.
  ChainGuard(uint64_t limit, int location, std::string what)
      : limit_(limit), location_(location), what_(std::move(what)) {}
  // The limit is the file's record count, looked at again when a link lies past it
  // (RecordFile::countCovering).
  ChainGuard(RecordFile& file, uint64_t first, int location, std::string what)
      : limit_(file.countCovering(first)),
        file_(&file),
        location_(location),
        what_(std::move(what)) {}

  // Checks a link (not 0) before it is followed.
  void check(uint64_t link) {
    if (link == kDamagedLink) {
      reportDamagedFile(location_, what_ + ": a link that is no record number");
    }
    if (link > limit_ && file_ != nullptr) limit_ = file_->countCovering(link);
    if (link == 0 || link > limit_) {
      reportDamagedFile(location_, what_ + ": link " + std::to_string(link) +
                                       " outside the file of " + std::to_string(limit_) +
                                       " records");
    }
    if (!firstVisit(link)) {
      reportDamagedFile(location_, what_ + ": the chain loops at record " + std::to_string(link));
    }
  }

 private:
  // Most chains are short: their links are looked for in a small list, a long chain's in a set.
  static constexpr size_t kListed = 64;
  bool firstVisit(uint64_t link) {
    if (visited_.empty()) {
      if (std::find(listed_.begin(), listed_.end(), link) != listed_.end()) return false;
      if (listed_.size() < kListed) {
        listed_.push_back(link);
        return true;
      }
      visited_.insert(listed_.begin(), listed_.end());
    }
    return visited_.insert(link).second;
  }

  uint64_t limit_;
  RecordFile* file_ = nullptr;
  int location_;
  std::string what_;
  std::vector<uint64_t> listed_;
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
