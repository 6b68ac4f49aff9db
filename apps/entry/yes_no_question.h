// The one-letter questions of the entry screens ("ADD NEW CLIENT? (Y/N):  ", "OK? (Y/N):" and
// the like): the question at one position, the answer read at another, lower case accepted.
#pragma once

#include <string_view>

#include "core/console/frame.h"

namespace entry {

// The answer typed at answerPos (type A, width 1, starting with defaultAnswer), raised to upper
// case, and whether the user backed up out of it instead.
struct LetterAnswer {
  char letter = ' ';
  bool backedUp = false;
};
LetterAnswer readLetter(console::Frame& frame, int answerPos, char defaultAnswer);

// Writes question at questionPos (normal colour) and reads the answer at answerPos until it is
// Y or N; back-up and any other answer ask again. Returns 'Y' or 'N'.
char askYesNo(console::Frame& frame, int questionPos, std::string_view question, int answerPos,
              char defaultAnswer);

}  // namespace entry
