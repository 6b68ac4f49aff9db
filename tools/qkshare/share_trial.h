// A trial of a share by several workstations at once: each takes turns under a lock on a file of
// the share, reads a list that every turn appends to, and checks what it reads against what it
// and the others wrote before. Two workstations inside the lock at once mean the share does not
// carry locks; a list shorter than one's own last entry, an entry of one's own written over, or a
// length that disagrees with the entries mean the share does not keep the views in step.
#pragma once

#include <string>

namespace qkshare {

struct TrialResult {
  int turns = 0;            // this workstation's turns
  int othersSeen = 0;       // entries of other workstations found
  std::string lockProblem;  // "" when none was seen
  std::string viewProblem;  // "" when none was seen
};

// Takes turns for the given seconds in directory (which ends with "/"), as workstation id.
TrialResult runTrial(const std::string& directory, const std::string& id, double seconds);

}  // namespace qkshare
