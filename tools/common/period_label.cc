/*
 * Names an aging period by the day range between its own limit and the nearest positive limit
 * below it.
 */
#include "tools/common/period_label.h"

namespace tools {
namespace {

int lastPositiveLimit(const std::array<int, 6>& limits) {
  int last = 0;
  for (int k = 1; k <= 5; ++k) {
    if (limits[k] > 0) last = k;
  }
  return last;
}

}  // namespace

std::string periodLabel(const std::array<int, 6>& limits, int period) {
  const int last = lastPositiveLimit(limits);
  // Period 6 has no element in limits, so the bound is tested first.
  if (period <= 5 && limits[period] > 0) {
    int below = 0;
    // Limits 30, 0, 90 make period 3 "31-90": the zero is stepped over.
    for (int k = period - 1; k >= 1 && below == 0; --k) below = limits[k] > 0 ? limits[k] + 1 : 0;
    return std::to_string(below) + "-" + std::to_string(limits[period]);
  }
  if (period == last + 1) return last == 0 ? "ALL AGES" : "OVER " + std::to_string(limits[last]);
  return "-";
}

}  // namespace tools
