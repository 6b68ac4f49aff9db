// The binary search the suite uses over its sorted tables (short-code indexes, client rates):
// probe entries 1 to n by halving, and when the range narrows to one entry test it once more.
#pragma once

#include <cstdint>
#include <optional>

namespace records {

// probe(i) compares the wanted key with entry i: below 0 when the key is below the entry, 0 when
// equal, above 0 when above. Returns the first entry found equal, or nothing. With n = 0 no
// entry is probed.
template <class Probe>
std::optional<int64_t> tableSearch(int64_t n, Probe&& probe) {
  int64_t lo = 1;
  int64_t hi = n;
  while (true) {
    const int64_t mid = (lo + hi) / 2;
    if (mid < 1) return std::nullopt;
    const int order = probe(mid);
    if (order == 0) return mid;
    if (order < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
    if (lo < hi) continue;
    if (lo == hi && probe(lo) == 0) return lo;
    return std::nullopt;
  }
}

}  // namespace records
