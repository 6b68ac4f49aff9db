/*
 * Turns failed system calls into the suite's error numbers and hands them to one sink shared by
 * the whole program. Both report functions go through currentSink, which starts as the throwing
 * default and changes through setErrorSink. The saved note is likewise one shared string.
 */
#include "core/records/error_sink.h"

#include <cerrno>
#include <cstring>

namespace records {
namespace {

class ThrowingSink : public ErrorSink {
 public:
  void ioFailure(int errorNumber, int location, const std::string& what) override {
    throw IoError(errorNumber, location, what);
  }
};

ThrowingSink defaultSink;
ErrorSink* currentSink = &defaultSink;
std::string currentNote;

}  // namespace

// Related causes share a number: a quota or file-size limit counts as a full disk, a read-only
// file system as permission denied.
int errorNumberFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kErrFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrPermissionDenied;
    case ENOTDIR:
      return kErrPathNotFound;
    case EIO:
      return kErrDiskMedia;
    default:
      return kErrDeviceIo;
  }
}

// EIO maps to 72 and so counts as a device error; the catch-all 57 does not.
bool isDeviceError(int errorNumber) {
  return errorNumber == kErrDeviceTimeout || errorNumber == kErrDeviceFault ||
         errorNumber == kErrOutOfPaper || errorNumber == kErrDiskMedia;
}

void ErrorSink::waitFailure(int errorNumber, int location, const std::string& message) {
  throw IoError(errorNumber, location, message);
}

void ErrorSink::lockBusy(const std::string&, std::chrono::milliseconds) {}

void ErrorSink::lockGranted(const std::string&) {}

const std::string& savedNote() {
  return currentNote;
}

SavedNote::SavedNote(std::string text) {
  currentNote = std::move(text);
}

SavedNote::~SavedNote() {
  currentNote.clear();
}

IoError::IoError(int errorNumber, int location, const std::string& what)
    : std::runtime_error(what), errorNumber_(errorNumber), location_(location) {}

ErrorSink& errorSink() {
  return *currentSink;
}

// The sink is not owned, so it must outlive its time in force.
void setErrorSink(ErrorSink* sink) {
  currentSink = sink ? sink : &defaultSink;
}

// For example, -ENOENT is negated to ENOENT and reported as 53.
void reportIoFailure(long result, int location, const std::string& what, const std::string& name) {
  const int err = static_cast<int>(-result);
  currentSink->ioFailure(errorNumberFromErrno(err), location,
                         what + " " + name + ": " + std::strerror(err));
}

// The throw runs when the sink returns, since a [[noreturn]] function must not reach its end.
void reportDamagedFile(int location, const std::string& what) {
  currentSink->ioFailure(kErrBadRecordNumber, location, "damaged file: " + what);
  throw IoError(kErrBadRecordNumber, location, "damaged file: " + what);
}

}  // namespace records
