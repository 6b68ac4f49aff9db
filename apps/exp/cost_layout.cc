/*
 * Turns the one-character codes of a cost transaction into screen names; type digits 7 to 9 become
 * 5 to 7 before the shared lookup, other digits pass unchanged.
 */
#include "apps/exp/cost_layout.h"

#include "apps/entry/screen_text.h"

namespace cost {

std::string_view costTypeName(char digit) {
  return entry::transTypeName(digit >= '7' && digit <= '9' ? static_cast<char>(digit - 2) : digit);
}

std::string_view sourceName(char letter) {
  switch (letter) {
    case 'B':
      return "BILLING";
    case 'R':
      return "REMOTE";
    case 'T':
      return "TRUST";
    case 'D':
      return "DATA CAPTURE";
    case 'A':
      return "ACCT PAYABLE";
    default:
      return "";
  }
}

}  // namespace cost
