// The one place where every failed file or device operation is reported.
// The record layer knows nothing of screens: it hands the failure to the program's error trap
// through this interface, which either returns (the failed step is tried again) or ends the run.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

namespace records {

// Classic error numbers of the suite; the trap shows them on its "ERROR #" screen.
inline constexpr int kErrDeviceTimeout = 24;
inline constexpr int kErrDeviceFault = 25;
inline constexpr int kErrOutOfPaper = 27;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIo = 57;  // any other failure of the operating system
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrBadRecordNumber = 63;  // a link or count that points outside its file
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrDiskMedia = 72;
inline constexpr int kErrShareUnfit = 75;  // path/file access: a share unfit for several stations
inline constexpr int kErrPathNotFound = 76;

// Maps an errno value onto the suite's error number.
int errorNumberFromErrno(int err);

// True for the numbers the trap shows as a device error and retries after a key.
bool isDeviceError(int errorNumber);

class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  // Called with the error number and the location of the failing step. Returning means "try the
  // step again"; a sink that gives up does not return (it throws).
  virtual void ioFailure(int errorNumber, int location, const std::string& what) = 0;
  // A wait that cannot end by itself (a lock file that cannot be opened): shows message, then
  // returns to wait again, or ends the run when the user asks to leave. The default sink gives
  // up at once (it throws IoError).
  virtual void waitFailure(int errorNumber, int location, const std::string& message);
  // A lock that another program holds, waited for: called at every try while the wait lasts,
  // with the time waited so far. Returns to go on waiting; a sink that lets the user give up,
  // or that sees the run asked to end, throws. The default sink waits without end.
  virtual void lockBusy(const std::string& lockFile, std::chrono::milliseconds waited);
  // The lock waited for is held now (after one lockBusy call or more).
  virtual void lockGranted(const std::string& lockFile);
};

// Thrown by the default sink, used where no program frame is installed (tools, tests).
class IoError : public std::runtime_error {
 public:
  IoError(int errorNumber, int location, const std::string& what);
  int errorNumber() const { return errorNumber_; }
  int location() const { return location_; }

 private:
  int errorNumber_;
  int location_;
};

// The sink in force; the default one throws IoError. setErrorSink(nullptr) restores the default.
ErrorSink& errorSink();
void setErrorSink(ErrorSink* sink);

// Reports the failed call (result = -errno) of the step `what` on the file `name` through the sink;
// returns when the step is to be tried again.
void reportIoFailure(long result, int location, const std::string& what, const std::string& name);

// What a save in progress has already put on file ("" when nothing): a failure reported while it
// is set is shown with it, so that the user does not enter the same work twice.
const std::string& savedNote();
// Sets savedNote for its lifetime.
class SavedNote {
 public:
  explicit SavedNote(std::string text);
  ~SavedNote();
  SavedNote(const SavedNote&) = delete;
  SavedNote& operator=(const SavedNote&) = delete;
};

// Reports a damaged file (a chain that loops, a link past the end of its file) through the sink.
// Never returns when the sink gives up; a sink that asks for a retry is not honoured here, since
// reading the same bytes again cannot mend them.
[[noreturn]] void reportDamagedFile(int location, const std::string& what);

}  // namespace records
