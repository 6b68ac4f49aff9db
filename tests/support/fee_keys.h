// Key scripts of the fee screen shared by the fee tests: a client chosen, a new transaction
// asked for, and the fields walked with Enter, so that a test only writes what differs.
#pragma once

#include <string>

namespace feetest {

inline const std::string kEnter = "{ENTER}";

// Client by number, then reference 00000 (a new transaction).
inline std::string addFor(const std::string& client) {
  return client + kEnter + kEnter;
}

// Timekeeper, category, date and hold status taken as they stand, then the code typed.
inline std::string upToCode(const std::string& code) {
  return kEnter + kEnter + kEnter + kEnter + code + kEnter;
}

// "Y" to "OK? (Y/N):", then escape and Enter at the client prompt: the end of the run.
inline const std::string kSaveAndLeave = "Y{ENTER}{ESC}{ENTER}";

}  // namespace feetest
