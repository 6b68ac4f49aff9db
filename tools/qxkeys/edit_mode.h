// qxkeys --edit: one field of the field editor on the console, for trying it by hand or from a
// key script. Prints the returned text, a blank and the ending's name on out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/console/frame.h"

namespace qxkeys {

// args: TYPE WIDTH [VALUE] as given after --edit. Returns the exit status (64 for bad args).
int runEditMode(console::Frame& frame, const std::vector<std::string>& args, std::ostream& out);

}  // namespace qxkeys
