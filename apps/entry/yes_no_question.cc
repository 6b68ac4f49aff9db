/*
 * Asks one-letter questions through the field editor. readLetter runs a single edit and reports
 * the letter or a back-up to its caller, while askYesNo loops over it and therefore offers no way
 * out but Y or N.
 */
#include "apps/entry/yes_no_question.h"

#include <cctype>
#include <string>

#include "apps/entry/screen_text.h"
#include "core/console/field_editor.h"

namespace entry {

LetterAnswer readLetter(console::Frame& frame, int answerPos, char defaultAnswer) {
  console::EditRequest request;
  request.position = answerPos;
  request.type = "A";
  request.width = 1;
  request.value = std::string(1, defaultAnswer);
  console::EditResult result = console::editField(frame, request);
  LetterAnswer answer;
  answer.backedUp = result.ending == console::EditEnding::EndLeftPastStart;
  answer.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(result.text[0])));
  return answer;
}

char askYesNo(console::Frame& frame, int questionPos, std::string_view question, int answerPos,
              char defaultAnswer) {
  for (;;) {
    writeNormal(frame, questionPos, question);
    // Each round starts from defaultAnswer again, not from the letter just refused.
    LetterAnswer answer = readLetter(frame, answerPos, defaultAnswer);
    if (answer.backedUp) continue;
    if (answer.letter == 'Y' || answer.letter == 'N') return answer.letter;
  }
}

}  // namespace entry
