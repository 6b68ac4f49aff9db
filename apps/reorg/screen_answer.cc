/*
 * Wraps the console's field editor and frame for the short prompts and fixed texts of the screens.
 * Both askOk and direct callers get their input through askAnswer, which normalizes the text so
 * that answers can be compared with upper-case literals.
 */
#include "apps/reorg/screen_answer.h"

#include <cctype>

namespace reorg {

Answer askAnswer(console::Frame& frame, int position, int width, const std::string& value,
                 bool allowEscape, bool allowBackUp) {
  console::EditRequest request;
  request.position = position;
  request.type = "A";
  request.width = width;
  request.value = value;
  request.allowEscape = allowEscape;
  request.allowNavigation = allowBackUp;
  const console::EditResult result = console::editField(frame, request);
  Answer answer;
  answer.ending = result.ending;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char c : result.text) {
    answer.text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // For an all-blank answer the search yields npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  answer.text.erase(answer.text.find_last_not_of(' ') + 1);
  return answer;
}

void writeAt(console::Frame& frame, int position, const std::string& text) {
  frame.positionCursor(position);
  frame.selectNormal();
  frame.write(text);
}

void writeHighlightAt(console::Frame& frame, int position, const std::string& text) {
  frame.positionCursor(position);
  frame.selectHighlight();
  frame.write(text);
  frame.selectNormal();
}

void writeTexts(console::Frame& frame, std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) {
    if (t.highlight) {
      writeHighlightAt(frame, t.position, std::string(t.text));
    } else {
      writeAt(frame, t.position, std::string(t.text));
    }
  }
}

// Each wrong answer starts again with an empty field. Without allowEscape, only "OK" ends the
// loop.
void askOk(console::Frame& frame, int position, bool allowEscape) {
  for (;;) {
    const Answer answer = askAnswer(frame, position, 2, "", allowEscape);
    if (answer.text == "OK" || (allowEscape && answer.escaped())) return;
  }
}

}  // namespace reorg
