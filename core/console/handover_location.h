// A hand-over file that lies in a data directory but names another one: the menu writes its
// paths out in full, so a copy of an office (a backup, a test copy) started with the hand-over
// file copied along works on the office it was copied from. Such a start is told to the user.
#pragma once

#include <string>

#include "core/console/handover_values.h"

namespace console {

// The warning for a hand-over file at handoverFile whose directory holds the suite's client file
// while values' dataPath names another directory; empty when the file names its own directory
// or lies outside any data directory.
std::string handoverElsewhereWarning(const std::string& handoverFile, const HandoverValues& values);

}  // namespace console
