// The verification list program qxverwrt: shows the station's verification lists (fees entered
// with the fee entry, costs and payments with the cost entry; each list that holds entries) on
// the screen, in a file or on the printer, offers to clear them, and returns to the menu.
#pragma once

#include <string_view>

#include "core/console/frame.h"

namespace verify {

inline constexpr std::string_view kTitle = "< VERIFICATION LIST >";
inline constexpr std::string_view kEmptyText = "THE VERIFICATION LIST IS EMPTY";
inline constexpr std::string_view kClearQuestion = "CLEAR THE VERIFICATION LIST? (Y/N):  ";
inline constexpr std::string_view kAnyKey = "DEPRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view kPrinted = "...LIST SENT TO THE PRINTER...";
inline constexpr std::string_view kSaved = "...LIST SAVED IN ";

// The whole run on its frame; ends at the menu.
void runVerificationList(console::Frame& frame);

}  // namespace verify
