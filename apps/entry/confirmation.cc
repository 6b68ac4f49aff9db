/*
 * Asks the closing question of an entry and turns the reply into yes, no or back up. showQuestion
 * draws everything once, then confirmEntry reads letters until one counts and wipes both message
 * rows before it hands back the answer. Nothing is kept between calls.
 */
#include "apps/entry/confirmation.h"

#include <string>

#include "apps/entry/screen_text.h"
#include "apps/entry/yes_no_question.h"

namespace entry {
namespace {

constexpr std::string_view kOkQuestion = "OK? (Y/N):";
constexpr int kAnswerPosition = 2211;
constexpr int kWarningPosition = 2215;
// "WARNING: " is 9 characters long, so 2215 + 9 = 2224 puts this text straight after it.
constexpr int kWarningTextPosition = 2224;  // print column 25 of row 22
constexpr int kWarningSecondLine = 2315;    // print column 16 of row 23
constexpr int kDeletePosition = 2216;
constexpr std::string_view kWarning = "WARNING: ";
constexpr std::string_view kCriticalText = "A critical field was changed.  A new statement must be";
constexpr std::string_view kCriticalSecond =
    "processed in order to avoid accounts receivable conflicts.";
constexpr std::string_view kDeleteText = "DELETE RECORD";
constexpr int kRowBlanks = 78;

void showQuestion(console::Frame& frame, EntryMode mode, bool criticalChanged) {
  writeNormal(frame, kKeyHintPosition, kHintNone);
  // The 10 characters of the question and 68 blanks fill the 78 of a row, wiping an older message.
  // This has to come before the warning and DELETE RECORD, which stand on the same row and would
  // be blanked by it.
  writeNormal(frame, kMessageLine, std::string(kOkQuestion) + std::string(68, ' '));
  if (criticalChanged) {
    frame.positionCursor(kWarningPosition);
    frame.selectHighlightBlink();
    frame.write(kWarning);
    writeNormal(frame, kWarningTextPosition, kCriticalText);
    writeNormal(frame, kWarningSecondLine, kCriticalSecond);
  }
  if (mode == EntryMode::kDelete) {
    frame.positionCursor(kDeletePosition);
    frame.selectHighlightBlink();
    frame.write(kDeleteText);
    frame.selectNormal();
  }
}

}  // namespace

ConfirmAnswer confirmEntry(console::Frame& frame, EntryMode mode, bool criticalChanged) {
  showQuestion(frame, mode, criticalChanged);
  for (;;) {
    LetterAnswer answer = readLetter(frame, kAnswerPosition, ' ');
    // Other letters lead to another read with the question left standing; a back-up counts
    // whatever letter came with it.
    if (answer.backedUp || answer.letter == 'Y' || answer.letter == 'N') {
      writeNormal(frame, kMessageLine, std::string(kRowBlanks, ' '));
      writeNormal(frame, kMessageLine + 100, std::string(kRowBlanks, ' '));
      if (answer.backedUp) return ConfirmAnswer::kBackUp;
      return answer.letter == 'Y' ? ConfirmAnswer::kYes : ConfirmAnswer::kNo;
    }
  }
}

}  // namespace entry
