// A guard for walks along record-link chains: every link followed is checked against the number
// of records of its file, and a walk that follows more links than the file has records loops.
// Either is a damaged file, reported through reportDamagedFile; a walk never hangs or reads past
// its file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/records/error_sink.h"

namespace records {

class ChainGuard {
 public:
  // limit: the records of the file the chain runs through; what names the chain in the report.
  ChainGuard(uint64_t limit, int location, std::string what)
      : limit_(limit), location_(location), what_(std::move(what)) {}

  // Checks a link (not 0) before it is followed.
  void check(uint64_t link) {
    if (link == 0 || link > limit_) {
      reportDamagedFile(location_, what_ + ": link " + std::to_string(link) +
                                       " outside the file of " + std::to_string(limit_) +
                                       " records");
    }
    if (++steps_ > limit_) reportDamagedFile(location_, what_ + ": the chain loops");
  }

  uint64_t steps() const { return steps_; }

 private:
  uint64_t limit_;
  int location_;
  std::string what_;
  uint64_t steps_ = 0;
};

}  // namespace records
