// The timing of the benchmarks: the best of several runs of a piece of work, so that a run
// disturbed by the rest of the machine does not count.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace benchsupport {

// The shortest of rounds runs of work, in seconds, each after prepare (not timed).
inline double bestOfPrepared(int rounds, const std::function<void()>& prepare,
                             const std::function<void()>& work) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// The shortest of rounds runs of work, in seconds.
inline double bestOf(int rounds, const std::function<void()>& work) {
  return bestOfPrepared(
      rounds, [] {}, work);
}

}  // namespace benchsupport
