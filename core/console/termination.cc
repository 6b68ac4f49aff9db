#include "core/console/termination.h"

#include <signal.h>

#include <cstring>

namespace console {
namespace {

volatile sig_atomic_t receivedSignal = 0;

void noteSignal(int signal) {
  receivedSignal = signal;
}

}  // namespace

void installTerminationHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // Restarted calls: a save waiting for its lock or writing its records goes on to its end.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

int terminationSignal() {
  return receivedSignal;
}

void throwIfTerminated() {
  if (int signal = receivedSignal) {
    const char* name = sigabbrev_np(signal);
    throw Terminated(std::string("ended: SIG") + (name ? name : std::to_string(signal).c_str()));
  }
}

}  // namespace console
