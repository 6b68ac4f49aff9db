// The program's one error trap: every failed file or device operation ends up here. A device
// error (24, 25, 27, 72) is shown with "PRINTER NOT READY" and the step is tried again after a
// key, or the run returns to the menu on the escape key; any other error shows the "ERROR #"
// screen, waits for a key and returns to the menu with exit status 1.
#pragma once

#include <string>

#include "core/console/frame.h"
#include "core/console/lock_wait_notice.h"
#include "core/records/error_sink.h"

namespace console {

class ErrorTrap : public records::ErrorSink {
 public:
  explicit ErrorTrap(Frame& frame) : frame_(frame), lockWait_(frame) {}

  // Returns to retry a device error; otherwise ends the run (throws ProgramEnd).
  void ioFailure(int errorNumber, int location, const std::string& what) override;
  // Shows message like a device error: any key returns to wait again, escape ends the run.
  void waitFailure(int errorNumber, int location, const std::string& message) override;
  // Tells of a lock wait after a few seconds; the escape key ends the run (status 1) before the
  // lock is held, so that nothing of the step that wanted it is written.
  void lockBusy(const std::string& lockFile, std::chrono::milliseconds waited) override;
  void lockGranted(const std::string& lockFile) override;
  // The "ERROR #" screen with the cause of the last failure noted, the key wait on row 22, then
  // the menu. Never returns.
  [[noreturn]] void generalError(int errorNumber, int location);
  // Notes what failed, for a failure that reached the run as an exception.
  void noteFailure(const std::string& what);
  // The record layer's description of the last failure reported ("open FILE: reason").
  const std::string& lastFailure() const { return lastFailure_; }
  // What a save in progress had already put on file when that failure came ("" when nothing).
  const std::string& savedAtFailure() const { return savedAtFailure_; }

 private:
  // Shows message on the next line, waits for a key and returns; escape ends the run with
  // errorNumber.
  void deviceError(int errorNumber, const std::string& message);
  // What a save in progress has already put on file, on a line of its own, in highlight.
  void showSavedNote();
  // The cause of the last failure on the free rows of the "ERROR #" screen.
  void showCause(int errorNumber);
  // Keeps what for lastFailure and what a save in progress has already put on file.
  void remember(const std::string& what);

  Frame& frame_;
  LockWaitNotice lockWait_;
  bool active_ = false;  // a failure met while the trap itself is at work ends the run at once
  std::string lastFailure_;
  std::string savedAtFailure_;
};

// Installs a trap as the record layer's error sink for its lifetime, then restores the old one.
class InstalledErrorTrap {
 public:
  explicit InstalledErrorTrap(Frame& frame);
  ~InstalledErrorTrap();
  InstalledErrorTrap(const InstalledErrorTrap&) = delete;
  InstalledErrorTrap& operator=(const InstalledErrorTrap&) = delete;

  ErrorTrap& trap() { return trap_; }

 private:
  ErrorTrap trap_;
  records::ErrorSink* previous_;
};

// "ERROR # 53  encountered in LINE # 12 ": each number with a leading and a trailing blank.
std::string errorLineText(int errorNumber, int location);

}  // namespace console
