/*
 * Tells the user about a lock wait. busy takes each failed try: silent below the threshold, it
 * then draws the message once and polls for the escape key. granted blanks the row only if shown_
 * says busy drew on it.
 */
#include "core/console/lock_wait_notice.h"

#include <cctype>
#include <filesystem>

#include "core/console/termination.h"

namespace console {
namespace {

constexpr int kMessagePos = 2200;
constexpr size_t kMessageRoom = 79;

}  // namespace

std::string LockWaitNotice::message(const std::string& lockFile) {
  std::string name = std::filesystem::path(lockFile).filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The fixed text takes 52 characters, so a name of up to 27 fits whole.
  return ("WAITING FOR " + name + ", HELD BY ANOTHER STATION...ESC GIVES UP")
      .substr(0, kMessageRoom);
}

bool LockWaitNotice::busy(const std::string& lockFile, std::chrono::milliseconds waited) {
  // Comes before the threshold test, so a signal also ends a wait that is not yet shown.
  throwIfTerminated();
  if (waited < kLockWaitShownAfter) return false;
  if (!shown_) {
    // Keys typed before the message was shown were not meant as an answer to it.
    while (frame_.console().pollKey()) {
    }
    frame_.positionCursor(kMessagePos);
    frame_.selectHighlight();
    frame_.write(message(lockFile));
    frame_.selectNormal();
    frame_.console().flush();
    shown_ = true;
  }
  // Keys other than escape are read and dropped.
  while (std::optional<Key> key = frame_.console().pollKey()) {
    if (key->code == frame_.handover().keyEscape()) return true;
  }
  return false;
}

void LockWaitNotice::granted() {
  if (!shown_) return;
  frame_.positionCursor(kMessagePos);
  frame_.write(std::string(kMessageRoom, ' '));
  frame_.console().flush();
  shown_ = false;
}

}  // namespace console
