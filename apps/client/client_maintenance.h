// The client maintenance program qxedclnt: adds a client or changes one on a screen of the
// fields a user needs. Started by an entry program (programOption of 100 or more) it offers the
// number typed there, adds the client and goes back to that program with the client's number in
// handoverClientNumber; started on its own it asks for one client after another and ends at
// the menu.
#pragma once

#include "core/console/frame.h"

namespace clientmaint {

// Texts of the program.
inline constexpr std::string_view kAddTitle = "< ADD NEW CLIENT >";
inline constexpr std::string_view kChangeTitle = "< CHANGE CLIENT >";
inline constexpr std::string_view kModeQuestion = "ADD OR CHANGE A CLIENT? (A/C):  ";
inline constexpr std::string_view kOkQuestion = "OK? (Y/N):  ";
inline constexpr std::string_view kOnFileMessage = "CLIENT NUMBER ALREADY ON FILE";
inline constexpr std::string_view kNotOnFileMessage = "CLIENT NOT ON FILE";
inline constexpr std::string_view kDeletedMessage = "CLIENT IS DELETED";
inline constexpr std::string_view kInvalidNumberMessage = "INVALID CLIENT NUMBER";
inline constexpr std::string_view kKeyHint = "F3 - Back up, F4 - Advance, ESC - Leave";

// The whole run on its frame; ends with the caller, the menu, or the error trap.
void runClientMaintenance(console::Frame& frame);

}  // namespace clientmaint
