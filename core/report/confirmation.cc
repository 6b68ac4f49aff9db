/*
 * Asks the confirmation question with neither letter preset and maps the reply to one of four
 * outcomes. Escape and going back are tested first, so the letter decides only when neither was
 * used.
 */
#include <string>

#include "core/report/selection_prompts.h"

namespace report {

Confirmation confirmSelections(console::Frame& frame, int position) {
  const LetterAnswer answer =
      askLetter(frame, {.promptPosition = position,
                        .prompt = std::string(kConfirmQuestion),
                        .answerPosition = position + static_cast<int>(kConfirmQuestion.size()) + 1,
                        .allowed = "YN",
                        .current = ' ',
                        .allowEscape = true});
  if (answer.escape) return Confirmation::kEscape;
  if (answer.back) return Confirmation::kBack;
  return answer.letter == 'Y' ? Confirmation::kYes : Confirmation::kNo;
}

}  // namespace report
