// What F1 tells about the report and purge screens: the questions, "OK? (Y/N):" and stopping a
// report that prints.
#pragma once

#include <string>

#include "core/console/key_help.h"

namespace report {

// The section of the report program called title ("WORK-IN-PROCESS REPORT").
console::KeyHelpSection reportKeyHelp(std::string title);

}  // namespace report
