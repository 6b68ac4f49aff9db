/*
 * Each pass gives editField a new request holding two blanks, so a refused answer is not carried
 * over into the next try.
 */
#include "core/console/ok_prompt.h"

#include <string>

#include "core/console/field_editor.h"

namespace console {

void waitForOk(Frame& frame, int answerPosition) {
  for (;;) {
    EditRequest request;
    request.position = answerPosition;
    request.type = std::string(kTypeAlpha);
    request.width = 2;
    request.value = "  ";
    const std::string answer = editField(frame, request).text;
    if (answer == "OK" || answer == "ok") return;
  }
}

}  // namespace console
