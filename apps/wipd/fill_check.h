// Whether a number fills its field (report::numberExtraLines), answered at once for a value well
// inside its field, which nearly every amount of a report is.
#pragma once

#include <array>
#include <cmath>

#include "core/report/number_fill.h"

namespace wipd {

// 1 when value printed in format W.D takes a line of its own, else 0.
inline int extraLines(double value, double format) {
  static constexpr std::array<double, 19> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                     1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                     1e14, 1e15, 1e16, 1e17, 1e18};
  const int width = static_cast<int>(format);
  const int decimals = static_cast<int>(format * 10 + 0.5) - 10 * width;
  // Below 10^(W-3) - 1 the whole part has at most W-3-D digits: with the point, the decimals
  // and a sign the number takes at most W-1 places. A field that narrow, a value above the
  // bound or one that is no number is worked out in full.
  const int digits = width - 3;
  if (digits - decimals >= 1 && digits < static_cast<int>(kPowers.size()) &&
      std::fabs(value) < kPowers[static_cast<size_t>(digits)] - 1) {
    return 0;
  }
  return report::numberExtraLines(value, format);
}

}  // namespace wipd
