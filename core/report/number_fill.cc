#include "core/report/number_fill.h"

#include <cmath>

namespace report {

int numberExtraLines(double value, double format) {
  const int width = static_cast<int>(format);
  const int decimals = static_cast<int>(format * 10 + 0.5) - 10 * width;
  const double v = std::floor(value + 0.5);
  double whole = std::floor(std::fabs(v) / std::pow(10.0, decimals));
  int needed = (decimals > 0 ? decimals + 1 : 0) + (v < 0 ? 1 : 0) + 1;
  for (; whole >= 10; whole = std::floor(whole / 10)) ++needed;
  return needed >= width ? 1 : 0;
}

}  // namespace report
