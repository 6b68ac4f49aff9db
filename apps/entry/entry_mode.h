// The three modes of an entry screen and the key hints shown on row 23 while a field is edited.
// Shared by the fee entry and the cost/payment entry.
#pragma once

#include <string_view>

namespace entry {

// What the transaction on the screen is being entered for.
enum class EntryMode { kAdd = 1, kChange = 2, kDelete = 3 };

// Where the key hint stands, and its three texts (each written over the one before).
inline constexpr int kKeyHintPosition = 2325;
inline constexpr std::string_view kHintBrowse = "F3 - Back up, F4 - Advance          ";
inline constexpr std::string_view kHintDescription = "F2 - Embed Tcode, F4 - Skip a line";
inline constexpr std::string_view kHintNone = "                                   ";

// The message line of every screen.
inline constexpr int kMessageLine = 2200;

}  // namespace entry
