/*
 * Turns failures reported by the record layer into a screen that the operator answers, and decides
 * whether the failed step is retried or the run ends. The sink methods store the failure text
 * before showing anything, so the cause can still be asked for afterwards. Returning to the caller
 * means "try again"; ending the run leaves through an exception, so callers get no result to test.
 * One shared flag marks that a screen is up, and a failure arriving then ends the run without a
 * second screen. A small owner object puts the trap in place and later restores the previous sink.
 */
#include "core/console/error_trap.h"

#include "core/console/failure_line.h"
#include "core/records/record_file.h"

namespace console {
namespace {

constexpr int kIgnoredKeyCode = 31;
constexpr int kPromptPos = 2200;
// The rows of the "ERROR #" screen below the manual's line: where the guide explains the error
// numbers, what a save had put on file, and the cause, on rows 10 to 20.
constexpr int kGuidePos = 600;
constexpr int kSavedNotePos = 800;
constexpr int kFirstCauseRow = 10;
constexpr int kLastCauseRow = 20;
constexpr std::string_view kGuideText = "SEE \"ERROR NUMBERS\" IN SECTION 9 OF THE GUIDE, guide.md";

// A number as the suite prints one: the sign place (blank or "-"), the digits, a blank.
std::string printedNumber(int value) {
  // Widening before negating matters for the smallest int, which has no positive int counterpart,
  // wherever long is wider than int.
  long magnitude = value < 0 ? -static_cast<long>(value) : static_cast<long>(value);
  std::string text(1, value < 0 ? '-' : ' ');
  text.append(std::to_string(magnitude));
  text.push_back(' ');
  return text;
}

std::string deviceMessage(int errorNumber) {
  std::string message = "PRINTER NOT READY";
  if (errorNumber == records::kErrDiskMedia) message += " OR DISK MEDIA ERROR";
  return message + "... DEPRESS ANY KEY TO CONTINUE";
}

// Clears the trap's flag however the trap is left.
class ActiveFlag {
 public:
  explicit ActiveFlag(bool& flag) : flag_(flag) { flag_ = true; }
  // Runs also when the screen is left by an exception. It sets false instead of an earlier value,
  // which suffices because ioFailure and waitFailure do not open a second guard while one is live.
  ~ActiveFlag() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

std::string errorLineText(int errorNumber, int location) {
  return "ERROR #" + printedNumber(errorNumber) + " encountered in LINE #" +
         printedNumber(location);
}

void ErrorTrap::ioFailure(int errorNumber, int location, const std::string& what) {
  // Stored before the active_ test, so lastFailure names the newest failure even when the trap is
  // already at work.
  remember(what);
  if (active_) {
    records::RecordFile::closeAll();
    ProgramEnd end;
    end.exitStatus = 1;
    end.errorNumber = errorNumber;
    throw end;
  }
  frame_.escapeRequested = 0;
  // generalError does not return, so the line below is reached for device errors alone.
  if (!records::isDeviceError(errorNumber)) generalError(errorNumber, location);
  deviceError(errorNumber, deviceMessage(errorNumber));
}

void ErrorTrap::waitFailure(int errorNumber, int, const std::string& message) {
  // With active_ set, ioFailure throws, so the rest runs only when no trap screen is up.
  if (active_) ioFailure(errorNumber, 0, message);
  remember(message);
  frame_.escapeRequested = 0;
  deviceError(errorNumber, message + "... DEPRESS ANY KEY TO CONTINUE");
}

void ErrorTrap::lockBusy(const std::string& lockFile, std::chrono::milliseconds waited) {
  // A false result goes straight back to the record layer, which keeps waiting for the lock.
  if (!lockWait_.busy(lockFile, waited)) return;
  lockWait_.granted();
  remember("the wait for the lock " + lockFile +
           ", held by another station, was given up before anything was written");
  frame_.returnToMenuAfterError(records::kErrPermissionDenied);
}

void ErrorTrap::lockGranted(const std::string&) {
  lockWait_.granted();
}

void ErrorTrap::deviceError(int errorNumber, const std::string& message) {
  ActiveFlag flag(active_);
  // Read once, so that the erase after the key matches the place where the message was written.
  bool printing = frame_.reportDestination == "P";
  if (printing) {
    frame_.positionCursor(kPromptPos);
    frame_.selectHighlight();
  } else {
    frame_.selectHighlightLine();
  }
  frame_.write(message);
  showSavedNote();
  frame_.selectNormal();
  frame_.console().flush();
  for (;;) {
    Key key = frame_.console().readKey();
    if (key.code == frame_.handover().keyEscape()) frame_.escapeRequested = 1;
    // The ignored code keeps the loop waiting; any other key, escape included, ends it.
    if (key.code != kIgnoredKeyCode) break;
  }
  if (printing) {
    frame_.positionCursor(kPromptPos);
    // The longest text deviceMessage builds has 68 characters, so 70 blanks cover it.
    frame_.write(std::string(70, ' '));
  }
  // Leaving at a device error is a run that did not do its work: status 1, as after any error.
  if (frame_.escapeRequested) frame_.returnToMenuAfterError(errorNumber);
}

void ErrorTrap::remember(const std::string& what) {
  lastFailure_ = what;
  savedAtFailure_ = records::savedNote();
}

void ErrorTrap::showSavedNote() {
  if (records::savedNote().empty()) return;
  frame_.selectHighlightLine();
  frame_.write(records::savedNote());
}

void ErrorTrap::generalError(int errorNumber, int location) {
  ActiveFlag flag(active_);
  frame_.clearScreen();
  frame_.newLine();
  frame_.selectHighlight();
  frame_.write(errorLineText(errorNumber, location));
  frame_.newLine();
  frame_.selectNormal();
  frame_.newLine();
  frame_.newLine();
  frame_.selectHighlight();
  frame_.write("Refer to the HELP Section in your ZEF manual");
  frame_.selectNormal();
  frame_.positionCursor(kGuidePos);
  frame_.write(kGuideText);
  if (!records::savedNote().empty()) {
    frame_.positionCursor(kSavedNotePos);
    frame_.selectHighlight();
    frame_.write(records::savedNote());
    frame_.selectNormal();
  }
  showCause(errorNumber);
  frame_.reportDestination = "P";
  frame_.waitForAnyKey();
  frame_.returnToMenuAfterError(errorNumber);
}

void ErrorTrap::noteFailure(const std::string& what) {
  remember(what);
}

void ErrorTrap::showCause(int errorNumber) {
  int row = kFirstCauseRow;
  for (const std::string& text : failureScreenRows(errorNumber, lastFailure_)) {
    // Rows 10 to 20 hold at most eleven lines of cause; further ones are dropped.
    if (row > kLastCauseRow) break;
    frame_.positionCursor(row++ * 100);
    frame_.writeStored(text);  // a file name may hold any byte
  }
}

InstalledErrorTrap::InstalledErrorTrap(Frame& frame)
    : trap_(frame), previous_(&records::errorSink()) {
  records::setErrorSink(&trap_);
}

// Installed traps must be destroyed in the reverse order of their construction, or a sink that no
// longer exists would be put back.
InstalledErrorTrap::~InstalledErrorTrap() {
  records::setErrorSink(previous_);
}

}  // namespace console
