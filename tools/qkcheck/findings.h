// The findings of one integrity check, in the order they are made, with the number forms their
// texts use and the tally of the files and records read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "tools/qkcheck/check_directory.h"

namespace qkcheck {

inline std::string num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// A record number or count; a link that names no record (negative, fractional, beyond any file)
// is said so.
inline std::string num(uint64_t v) {
  return v == records::kDamagedLink ? std::string("<no record number>") : std::to_string(v);
}

class Findings {
 public:
  void add(std::string text) { result_.findings.push_back(std::move(text)); }

  // Runs f; a failed file operation in it becomes a finding of step.
  template <class F>
  void guarded(std::string_view step, F f) {
    try {
      f();
    } catch (const records::IoError& e) {
      add(std::string(step) + ": error " + num(static_cast<uint64_t>(e.errorNumber())) + ": " +
          e.what());
    }
  }

  // Checks a count against the records it can cover and returns it cut to them.
  uint64_t covered(std::string_view what, uint64_t count, uint64_t capacity) {
    if (count <= capacity) return count;
    add(std::string(what) + " " + num(count) + " is above the " + num(capacity) +
        " the file holds");
    return capacity;
  }

  // A file of physical records was found and read.
  void read(uint64_t physical) {
    ++result_.files;
    result_.records += physical;
  }

  // Adds the findings of part after these, and the files and records it read.
  void append(Findings& part) {
    for (std::string& f : part.result_.findings) add(std::move(f));
    result_.files += part.result_.files;
    result_.records += part.result_.records;
  }

  CheckResult take() { return std::move(result_); }

 private:
  CheckResult result_;
};

}  // namespace qkcheck
