// Progress of a long tool run (qkseed, qkcheck, qkdump) on standard error: one line per file,
// "qkfee.dta: 1 200 000 of 2 000 000 records", redrawn in place at most ten times a second.
// Drawn only when standard error is a terminal and --quiet was not given; otherwise silent.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

class Progress {
 public:
  // A progress that draws on out when enabled (nothing is drawn otherwise).
  Progress(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { clear(); }

  // Progress on standard error, drawn when it is a terminal and quiet is false.
  static Progress onStandardError(bool quiet);
  // A progress that never draws.
  static Progress silent() { return Progress(nullptr, false); }

  // Starts the counter of one file (or step) of total records (0: not known beforehand).
  void start(std::string_view what, uint64_t total);
  // done records of the current file are finished; cheap enough to call for every record.
  void advance(uint64_t done) {
    if (enabled_ && (done & 0xFFF) == 0) draw(done);
  }
  // Takes the progress line off the terminal.
  void clear();
  bool enabled() const { return enabled_; }

 private:
  void draw(uint64_t done);

  std::FILE* out_;
  bool enabled_;
  bool shown_ = false;
  std::string what_;
  uint64_t total_ = 0;
  std::chrono::steady_clock::time_point last_{};
};

// n with its digits in groups of three parted by blanks: 3050000 -> "3 050 000".
std::string grouped(uint64_t n);

}  // namespace tools
