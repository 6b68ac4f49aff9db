// Short runs of bytes stored into the report's output block without a library call for each:
// most pieces of a report line are a few blanks and a text or number of up to 30 characters, and
// a call per piece costs more than the piece.
#pragma once

#include <cstddef>
#include <cstring>

namespace report {

// count blanks at to, stored 16 at a time: up to 16 blanks more land behind them.
inline void fillBlanks(char* to, size_t count) {
  static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(to, kBlanks, 16);
  for (size_t at = 16; at < count; at += 16) std::memcpy(to + at, kBlanks, 16);
}

// Exactly n bytes from from to to, which do not overlap; a short run as two fixed-size copies
// that meet or overlap in the middle.
inline void copyBytes(char* to, const char* from, size_t n) {
  if (n > 32) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Each control byte (below 32, and 127) of the n bytes at at becomes a blank.
inline void blankControlBytes(char* at, size_t n) {
  for (char* end = at + n; at != end; ++at) {
    if (static_cast<unsigned char>(*at) < 32 || *at == 127) *at = ' ';
  }
}

}  // namespace report
