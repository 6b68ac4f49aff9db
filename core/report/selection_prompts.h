// The questions every selection screen is made of. Each is written at its position and answered
// one column after the prompt with the field editor; lower-case letters are raised and shown
// again; an answer outside the allowed values asks the same question again; moving left out of
// the first position of an answer goes back to the question before. Each group below reports
// whether the user moved back out of its first question, and can be entered at its last
// question when the caller comes back into it from the question after it.
#pragma once

#include <string>
#include <string_view>

#include "core/console/frame.h"
#include "core/report/selections.h"

namespace report {

// How a group of questions was left.
enum class GroupExit { kDone, kBack };
// Where a group starts: at its first question, or at the last one it asks (coming back).
enum class GroupEntry { kFirst, kLast };

inline constexpr std::string_view kConfirmQuestion = "OK? (Y/N):";
inline constexpr std::string_view kFrequencyQuestion =
    "SELECT FREQ (1-SPECIFIC,2-ALL BUT SPECIFIC,3-ALL):";
inline constexpr std::string_view kFrequencyLetterQuestion = "ENTER FREQ:";

// The answer to a one-letter question.
struct LetterAnswer {
  char letter = 0;    // upper case, one of the allowed letters (0 after escape or back)
  bool back = false;  // moved left out of the answer
  bool escape = false;
};

// Asks for one letter at answerPosition (type "A", width 1, current as default) until it is
// one of allowed, raising lower case and showing it again; with bell a refused answer rings
// first. The prompt, if any, is written at its position first.
struct LetterQuestion {
  int promptPosition = 0;
  std::string prompt;  // written in the normal colour, empty = already on the screen
  int answerPosition = 0;
  std::string allowed;
  char current = ' ';
  bool allowEscape = false;
  bool bell = false;
};
LetterAnswer askLetter(console::Frame& frame, const LetterQuestion& question);

// Writes text at position in the normal colour.
void writeAt(console::Frame& frame, int position, std::string_view text);

// A number typed with the field editor (type "D", width W.D) at position, starting with value
// (decimals included), until it lies from lowest to highest; the editor beeps at a refusal.
struct NumberAnswer {
  double value = 0;   // the number typed (123.45), as before after back
  std::string text;   // its display form, W characters
  bool back = false;  // moved left out of the answer
};
NumberAnswer askNumber(console::Frame& frame, int position, double width, double value,
                       double lowest, double highest);

// Eight (or width) characters typed at position, every lower-case letter raised.
struct TextAnswer {
  std::string text;
  bool back = false;
};
TextAnswer askText(console::Frame& frame, int position, int width, const std::string& value);

// The two optional date bounds at position; label is "" in the reports, "TRANSACTION " or
// "STATEMENT " in the purge. An ending date before a beginning date in use is asked again.
GroupExit askDateBounds(console::Frame& frame, DateBounds& dates, int position,
                        std::string_view label = "", GroupEntry entry = GroupEntry::kFirst);

// The timekeeper kind question for the allowed kinds ("PSOW" or "PSO"):
// "PRIMARY, SECONDARY, ORIGINATING OR WORKING " + tk + "? (P/S/O/W):" or the same without
// working.
std::string timekeeperKindPrompt(std::string_view kinds, std::string_view timekeeperTerm);

// How a program asks the timekeeper group.
struct TimekeeperQuestions {
  std::string kinds = "PSO";         // allowed kinds, "PSOW" with the working timekeeper
  int kindBlanks = 0;                // blanks written after the kind question
  bool skipOrderForWorking = false;  // "W": no order question; the answer is "Y", its place blanked
};
// Kind, first and last timekeeper (1 to timekeeperCount, last not below first) and grouping,
// the first question at position and the order question on the next row at column 40.
GroupExit askTimekeeperRange(console::Frame& frame, TimekeeperRange& range, int position,
                             const TimekeeperQuestions& questions,
                             GroupEntry entry = GroupEntry::kFirst);

// Client order at position, the name range (order "A") on the same row, and the client number
// range on the next row. A new beginning name or number moves the ending one to it.
GroupExit askClientRange(console::Frame& frame, ClientRange& range, int position,
                         GroupEntry entry = GroupEntry::kFirst);
// Only the client number range: the beginning number at position, the ending one at position
// + 40 (the purge asks it this way at 800).
GroupExit askClientNumberRange(console::Frame& frame, ClientRange& range, int position,
                               GroupEntry entry = GroupEntry::kFirst);

// A pair of three-digit numbers from 1 to highest; each answer one column after its label.
struct NumberRangeQuestions {
  int firstPosition = 0;
  std::string firstLabel;  // "BEGINNING TRANS CODE:"
  int lastPosition = 0;
  std::string lastLabel;  // "ENDING TRANS CODE:"
  int highest = 999;
};
GroupExit askNumberRange(console::Frame& frame, NumberRange& range,
                         const NumberRangeQuestions& questions,
                         GroupEntry entry = GroupEntry::kFirst);

// The frequency mode at position (1 to 3, else the bell) and for modes 1 and 2 the letter
// (A to Z, else the bell) at position + 60; mode 3 erases an earlier letter question.
GroupExit selectFrequency(console::Frame& frame, FrequencySelection& frequency, int position,
                          GroupEntry entry = GroupEntry::kFirst);

// "OK? (Y/N):" at position, empty default, escape allowed. The reports return to the menu on
// Escape; No starts the selection screen again with every answer kept.
enum class Confirmation { kYes, kNo, kBack, kEscape };
Confirmation confirmSelections(console::Frame& frame, int position);

}  // namespace report
