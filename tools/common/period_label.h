// The labels of the six aging periods under an office's aging limits, as qkbal and qkexport
// show them.
#pragma once

#include <array>
#include <string>

namespace tools {

// The label of aging period 1 to 6 under the limits (elements 1 to 5 the upper ages in days):
// "0-30", "31-60", "OVER 150"; "-" for a period no age reaches.
std::string periodLabel(const std::array<int, 6>& limits, int period);

}  // namespace tools
