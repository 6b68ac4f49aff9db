/*
 * Asks for a frequency mode from 1 to 3 and, for modes 1 and 2, a letter. selectFrequency() drives
 * the two questions, each of which repeats with a bell until its answer is valid or the user moves
 * back. Moving back from the letter returns to the mode, and moving back from the mode leaves the
 * group with kBack.
 */
#include <string>

#include "core/console/field_editor.h"
#include "core/report/selection_prompts.h"

namespace report {
namespace {

constexpr int kModeOffset = 51;
constexpr int kLetterQuestionOffset = 60;
constexpr int kLetterOffset = 72;
constexpr int kLetterQuestionWidth = 14;

void ringBell(console::Frame& frame) {
  frame.write(std::string(1, console::kBell));
}

// The mode question; false when the user moved back out of it.
bool askMode(console::Frame& frame, FrequencySelection& frequency, int q) {
  writeAt(frame, q, kFrequencyQuestion);
  console::EditRequest request;
  request.position = q + kModeOffset;
  request.type = std::string(console::kTypeDigits);
  request.width = 1;
  request.value = frequency.frequencyMode;
  for (;;) {
    const console::EditResult result = console::editField(frame, request);
    if (result.ending == console::EditEnding::EndLeftPastStart) return false;
    // The field is one character wide, so this text comparison admits just 1, 2 and 3; empty text
    // sorts before "1" and is refused.
    if (result.text >= "1" && result.text <= "3") {
      frequency.frequencyMode = result.text;
      return true;
    }
    ringBell(frame);
    request.value = result.text;
  }
}

// The letter question; false when the user moved back out of it.
bool askFrequencyLetter(console::Frame& frame, FrequencySelection& frequency, int q) {
  writeAt(frame, q + kLetterQuestionOffset, kFrequencyLetterQuestion);
  console::EditRequest request;
  request.position = q + kLetterOffset;
  request.type = std::string(console::kTypeAlpha);
  request.width = 1;
  request.value = frequency.frequencyLetter;
  for (;;) {
    const console::EditResult result = console::editField(frame, request);
    if (result.ending == console::EditEnding::EndLeftPastStart) return false;
    // Empty input becomes a blank, which fails the letter test below.
    char letter = result.text.empty() ? ' ' : result.text[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    request.value = std::string(1, letter);
    console::showField(frame, request);
    if (letter >= 'A' && letter <= 'Z') {
      frequency.frequencyLetter = request.value;
      return true;
    }
    ringBell(frame);
  }
}

}  // namespace

GroupExit selectFrequency(console::Frame& frame, FrequencySelection& frequency, int position,
                          GroupEntry entry) {
  // A group entered from behind starts at its letter, but mode 3 has none, so then the mode is
  // asked.
  bool atLetter = entry == GroupEntry::kLast && frequency.frequencyMode != "3";
  for (;;) {
    if (!atLetter) {
      if (!askMode(frame, frequency, position)) return GroupExit::kBack;
      if (frequency.frequencyMode == "3") {
        // Wipes a letter question left from an earlier mode: offsets 60 to 73, which include the
        // answer at 72.
        writeAt(frame, position + kLetterQuestionOffset, std::string(kLetterQuestionWidth, ' '));
        return GroupExit::kDone;
      }
    }
    if (askFrequencyLetter(frame, frequency, position)) return GroupExit::kDone;
    atLetter = false;
  }
}

}  // namespace report
