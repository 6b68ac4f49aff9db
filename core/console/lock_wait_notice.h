// What the user sees while a program waits for a lock that another station holds (a save after
// "OK? (Y/N): Y", a reorganization, the wv amounts): after a few seconds row 22 says which lock is
// waited for and that the escape key gives up; the message goes once the lock is held. A signal
// that asks the run to end ends it during the wait as well.
#pragma once

#include <chrono>
#include <string>

#include "core/console/frame.h"

namespace console {

inline constexpr std::chrono::milliseconds kLockWaitShownAfter{3000};

class LockWaitNotice {
 public:
  explicit LockWaitNotice(Frame& frame) : frame_(frame) {}

  // One try of the wait has failed after waited. Throws Terminated when a signal asked the run
  // to end; true when the user pressed the escape key to give up.
  bool busy(const std::string& lockFile, std::chrono::milliseconds waited);
  // The lock is held: the message is taken away.
  void granted();

  // "WAITING FOR QXLOCK.DTA, HELD BY ANOTHER STATION...ESC GIVES UP"
  static std::string message(const std::string& lockFile);

 private:
  Frame& frame_;
  bool shown_ = false;
};

}  // namespace console
