// The client number as the reports print it: the number right-justified in 12 places, and with a
// client number layout of D decimals, a point put before the last D digits.
#pragma once

#include <string>

#include "core/console/frame.h"

namespace clientreport {

inline constexpr size_t kClientNumberTextWidth = 12;

// The 12-character text of a client number held with its decimals as a fraction (1234.56 under
// a layout of two decimals prints "     1234.56").
std::string clientNumberText(double clientNumber, const console::ClientNumberLayout& layout);

}  // namespace clientreport
