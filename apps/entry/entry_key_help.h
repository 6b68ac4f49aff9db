// What F1 tells about the fee and the cost/payment entry screens: choosing a client and a
// reference, moving through and leaving the fields, deleting, describing and saving.
#pragma once

#include <string>

#include "core/console/key_help.h"

namespace entry {

// The section of the entry program called title ("FEE ENTRY").
console::KeyHelpSection entryKeyHelp(std::string title);

}  // namespace entry
