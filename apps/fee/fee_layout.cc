#include "apps/fee/fee_layout.h"

#include <array>

namespace fee {

std::string_view transTypeName(char digit) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "NORMAL       ", "REGULAR PYMT ", "FEE PAYMENT  ", "COST PAYMENT ",
      "DESC ONLY (X)", "MISCELLANEOUS", "PROGRESS FEE ", "FINCHG CREDIT"};
  if (digit < '0' || digit > '7') return "             ";
  return kNames[digit - '0'];
}

std::string_view sourceName(char letter) {
  switch (letter) {
    case 'B':
      return "BILLING";
    case 'R':
      return "REMOTE";
    case 'C':
      return "CASE MGMT";
    case 'D':
      return "DATA CAPTURE";
    default:
      return "";
  }
}

}  // namespace fee
