// Which entry program started client maintenance, so that the run can go back to it. Before it
// starts client maintenance, the fee entry saves its screen in the station's scan file
// qkfscnNN.dta and the cost entry in qkescnNN.dta; each deletes its scan file at the end of
// its run. The scan file the station has therefore names the caller.
#pragma once

#include <string>

#include "core/console/frame.h"

namespace client {

inline constexpr std::string_view kFeeEntryProgram = "QXFEE";
inline constexpr std::string_view kCostEntryProgram = "QXEXP";

// "QXFEE" or "QXEXP" by the station's scan file (the newer one when both are there), or ""
// when there is none: the run then goes back to the menu.
std::string callerProgram(const console::Frame& frame);

}  // namespace client
