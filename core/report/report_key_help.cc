/*
 * Builds the F1 help section for one report program from the caller's title, moved into the
 * result, and four fixed lines.
 */
#include "core/report/report_key_help.h"

namespace report {

console::KeyHelpSection reportKeyHelp(std::string title) {
  // The prompt quoted here is typed by hand and must match kConfirmQuestion.
  return {std::move(title),
          {
              "EACH QUESTION: ANSWER, ENTER; LEFT AT ITS FIRST PLACE: THE ONE BEFORE",
              "ESC AT THE FIRST QUESTION, AND AT A REPORT'S \"OK? (Y/N):\": BACK TO THE MENU",
              "OK? (Y/N): Y STARTS; N ASKS AGAIN FROM THE FIRST QUESTION, ANSWERS KEPT",
              "WHILE A REPORT RUNS: ESC PAUSES IT, A SECOND ESC STOPS IT",
          }};
}

}  // namespace report
