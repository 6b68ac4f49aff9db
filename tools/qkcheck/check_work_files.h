// The suite's own work files that say what a stop left: a reorganization's work folder (its
// pending replacement, or the folder of a run stopped before it), and the work files a program
// refused and set aside. Told first, since the findings of the data files depend on them.
#pragma once

#include <string>
#include <vector>

namespace qkcheck {

// Adds a finding for the work folder of dir and for each refused work file set aside there.
void checkWorkFiles(const std::string& dir, std::vector<std::string>& findings);

}  // namespace qkcheck
