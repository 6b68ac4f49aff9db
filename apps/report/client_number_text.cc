/*
 * Scales the number to whole units, right-justifies them and cuts the decimal point in.
 */
#include "apps/report/client_number_text.h"

#include <cmath>

#include "core/records/number_text.h"

namespace clientreport {

std::string clientNumberText(double clientNumber, const console::ClientNumberLayout& layout) {
  const int decimals = layout.decimals;
  const double units = std::round(clientNumber * std::pow(10.0, decimals));
  const std::string text = records::numberTextFixed(units, kClientNumberTextWidth);
  if (decimals <= 0) return text;
  const size_t whole = kClientNumberTextWidth - static_cast<size_t>(decimals);
  // Dropping the leading place keeps the width at 12: 1234.56 gives 123456, split after index 9.
  return text.substr(1, whole - 1) + "." + text.substr(whole);
}

}  // namespace clientreport
