/*
 * Turns a transaction's source letter into the name shown on screen, or into an empty text.
 */
#include "apps/fee/fee_layout.h"

namespace fee {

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
