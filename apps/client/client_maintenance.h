// The client maintenance program qxedclnt: adds a client or changes one on a screen of the
// fields a user needs. Started by an entry program (programOption of 100 or more) it offers the
// number typed there, adds the client and goes back to that program with the client's number in
// handoverClientNumber; started on its own it asks for one client after another and ends at
// the menu. A user for whom clientMaintenanceAllowed is "N" is refused and sent back at once.
#pragma once

#include <string>
#include <string_view>

#include "core/console/frame.h"

namespace client {

// Texts of the program; "@" stands for the firm's word for client (clientTerm).
inline constexpr std::string_view kAddTitle = "< ADD NEW @ >";
inline constexpr std::string_view kChangeTitle = "< CHANGE @ >";
inline constexpr std::string_view kModeQuestion = "ADD OR CHANGE A @? (A/C):  ";
inline constexpr std::string_view kOkQuestion = "OK? (Y/N):  ";
inline constexpr std::string_view kOnFileMessage = "@ NUMBER ALREADY ON FILE";
inline constexpr std::string_view kNotOnFileMessage = "@ NOT ON FILE";
inline constexpr std::string_view kDeletedMessage = "@ IS DELETED";
inline constexpr std::string_view kInvalidNumberMessage = "INVALID @ NUMBER";
inline constexpr std::string_view kRefusalMessage = "ADD/CHANGE/DELETE CLIENT PASSWORD PROTECTED";
inline constexpr std::string_view kKeyHint = "F3 - Back up, F4 - Advance, ESC - Leave";

// A text with "@" replaced by the upper-case clientTerm ("CLIENT" when it is empty).
std::string withClientTerm(const console::Frame& frame, std::string_view text);

// The whole run on its frame; ends with the caller, the menu, or the error trap.
void runClientMaintenance(console::Frame& frame);

}  // namespace client
