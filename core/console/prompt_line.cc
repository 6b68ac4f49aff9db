/*
 * Draws a message row and asks one-letter questions on a Frame. showMessage and clearRow both
 * cover 78 columns, so a new message or a clearing overwrites the last one in full. askLetter
 * writes its prompt, then runs the field editor until an allowed letter or escape ends it.
 */
#include "core/console/prompt_line.h"

#include <string>

#include "core/console/field_editor.h"

namespace console {
namespace {

constexpr int kLineWidth = 78;

std::string padded(std::string_view text) {
  std::string line(text.substr(0, kLineWidth));
  line.resize(kLineWidth, ' ');
  return line;
}

char raised(char c) {
  // Only ASCII a to z change: 'a' (97) becomes 'A' (65).
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

void showMessage(Frame& frame, std::string_view text) {
  frame.positionCursor(kMessagePosition);
  frame.selectHighlight();
  frame.write(padded(text));
  frame.write(std::string(1, console::kBell));
  frame.selectNormal();
}

void clearMessage(Frame& frame) {
  clearRow(frame, kMessagePosition);
}

void clearRow(Frame& frame, int position) {
  frame.positionCursor(position);
  frame.selectNormal();
  frame.write(std::string(kLineWidth, ' '));
}

char askLetter(Frame& frame, int position, std::string_view prompt, std::string_view allowed,
               char defaultAnswer, bool allowEscape) {
  frame.positionCursor(position);
  frame.selectNormal();
  frame.write(prompt);
  console::EditRequest request;
  // With position 2100 and a 20-character prompt the field sits at 2119, on the prompt's last
  // character.
  request.position = position + static_cast<int>(prompt.size()) - 1;
  request.type = std::string(console::kTypeAlpha);
  request.width = 1;
  std::string answer(1, defaultAnswer);
  for (;;) {
    request.value = answer;
    request.allowEscape = allowEscape;
    const console::EditResult result = console::editField(frame, request);
    if (result.ending == console::EditEnding::EndEscape) {
      frame.escapeRequested = 0;
      return 0;
    }
    const char letter = raised(result.text.empty() ? ' ' : result.text[0]);
    answer = std::string(1, letter);
    // A blank, which also stands for an empty result, is refused even if allowed contains it.
    if (letter != ' ' && allowed.find(letter) != std::string_view::npos) {
      request.value = answer;
      console::showField(frame, request);
      return letter;
    }
  }
}

}  // namespace console
