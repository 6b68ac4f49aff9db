// Ending a run from outside: SIGTERM, SIGHUP (also sent when the terminal closes) and SIGINT
// only note the signal; the console throws Terminated at its next key wait, so that the run
// unwinds as the escape key to the shell would, and whatever step was under way between two key
// waits (a save under the lock) is finished first; a wait for another station's lock ends at
// once. A terminal that hangs up ends the run the same.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

// Thrown by a console's key wait once the run is to end; main exits with status 1.
class Terminated : public std::runtime_error {
 public:
  explicit Terminated(const std::string& why) : std::runtime_error(why) {}
};

// Installs the handlers. Called before the terminal is opened, so that the curses library keeps
// its hands off these signals.
void installTerminationHandlers();

// The signal that asked the run to end, 0 when none did.
int terminationSignal();

// Throws Terminated when a signal asked the run to end.
void throwIfTerminated();

}  // namespace console
