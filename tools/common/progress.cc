/*
 * Keeps one counter line on a terminal by returning to its start, erasing it and writing it anew.
 * start draws a count of zero, advance in the header passes every 4096th count to draw, and clear
 * erases the line.
 */
#include "tools/common/progress.h"

#include <unistd.h>

namespace tools {

Progress Progress::onStandardError(bool quiet) {
  return Progress(stderr, !quiet && ::isatty(STDERR_FILENO) == 1);
}

void Progress::start(std::string_view what, uint64_t total) {
  what_ = std::string(what);
  total_ = total;
  if (enabled_) draw(0);
}

void Progress::draw(uint64_t done) {
  const auto now = std::chrono::steady_clock::now();
  // A count of 0 passes the time limit, so a new file's name shows at once.
  if (shown_ && done != 0 && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  shown_ = true;
  if (total_ == 0) {
    std::fprintf(out_, "\r\033[K%s: %s records", what_.c_str(), grouped(done).c_str());
  } else {
    std::fprintf(out_, "\r\033[K%s: %s of %s records", what_.c_str(), grouped(done).c_str(),
                 grouped(total_).c_str());
  }
  std::fflush(out_);
}

void Progress::clear() {
  if (!shown_) return;
  shown_ = false;
  std::fprintf(out_, "\r\033[K");
  std::fflush(out_);
}

std::string grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right: 3050000 gets a blank at 4, then at 1.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, " ");
  return digits;
}

}  // namespace tools
