// The menu program QXSUB: lists the functions of the suite, marks those whose program is not
// installed, and starts the chosen program with its programOption in the hand-over values. Every
// program comes back to it; its exit is the one way of the suite back to the shell.
#pragma once

#include <functional>
#include <string_view>

#include "core/console/frame.h"

namespace menu {

inline constexpr std::string_view kMenuTitle = "< MAIN MENU >";
inline constexpr std::string_view kSelectionQuestion = "ENTER SELECTION (1-8):  ";
inline constexpr std::string_view kNotInstalled = "(NOT INSTALLED)";
inline constexpr std::string_view kLoadingProgram = "...LOADING PROGRAM...";

// Whether the program of that name can be started.
using InstalledCheck = std::function<bool(std::string_view program)>;

// The whole run of the menu on its frame.
void runMenu(console::Frame& frame, const InstalledCheck& installed);

}  // namespace menu
