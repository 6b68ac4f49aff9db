/*
 * Draws prompts and reads one letter, number or text for the selection screens. The ask functions
 * fill an EditRequest, let editField run it and check the result, and those for letters and
 * numbers repeat until it is acceptable. Moving back past the start of the field is reported to
 * the caller in the answer's back flag.
 */
#include <cmath>
#include <string>

#include "core/console/field_editor.h"
#include "core/report/selection_prompts.h"

namespace report {
namespace {

char raised(char c) {
  return static_cast<unsigned char>(c) > 96 ? static_cast<char>(c - 32) : c;
}

// The amount in units of 10^-D the editor takes for a "D" field of that width.
std::string editorUnits(double value, double width) {
  // The digit after the point in width is the number of decimals: 6.2 gives whole 6 and decimals
  // 62 - 60 = 2, so 12.5 becomes 1250. Rounding is needed because 6.2 has no exact binary form.
  const int whole = static_cast<int>(std::floor(width));
  const int decimals = static_cast<int>(std::lround(10 * width - 10 * whole));
  const double units = std::floor(value * std::pow(10.0, decimals) + 0.5);
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", units);
  return text;
}

}  // namespace

void writeAt(console::Frame& frame, int position, std::string_view text) {
  frame.positionCursor(position);
  frame.selectNormal();
  frame.write(text);
}

// At most one of letter, back and escape is set in the result. The allowed letters must be upper
// case, as the typed one is raised before the comparison.
LetterAnswer askLetter(console::Frame& frame, const LetterQuestion& question) {
  if (!question.prompt.empty()) writeAt(frame, question.promptPosition, question.prompt);
  console::EditRequest request;
  request.position = question.answerPosition;
  request.type = std::string(console::kTypeAlpha);
  request.width = 1;
  request.value = std::string(1, question.current);
  for (;;) {
    request.allowEscape = question.allowEscape;
    const console::EditResult result = console::editField(frame, request);
    if (result.ending == console::EditEnding::EndEscape) return {0, false, true};
    if (result.ending == console::EditEnding::EndLeftPastStart) return {0, true, false};
    const char letter = raised(result.text.empty() ? ' ' : result.text[0]);
    request.value = std::string(1, letter);
    console::showField(frame, request);
    // A blank is refused even if allowed contains one, so an empty field cannot count as an
    // answer.
    if (letter != ' ' && question.allowed.find(letter) != std::string::npos) {
      return {letter, false, false};
    }
    if (question.bell) frame.write(std::string(1, console::kBell));
  }
}

NumberAnswer askNumber(console::Frame& frame, int position, double width, double value,
                       double lowest, double highest) {
  console::EditRequest request;
  request.position = position;
  request.type = std::string(console::kTypeDecimal);
  request.width = width;
  request.value = editorUnits(value, width);
  for (;;) {
    request.lowest = lowest;
    request.highest = highest;
    const console::EditResult result = console::editField(frame, request);
    if (result.ending == console::EditEnding::EndLeftPastStart) {
      // Moving back returns the number passed in, not what was typed.
      return {value, console::displayForm(request.type, width, request.value), true};
    }
    // A highest of 0 means no upper limit, while lowest applies in any case.
    if (result.number >= lowest && (highest == 0 || result.number <= highest)) {
      return {result.number, result.text, false};
    }
    // Only reached when the editor's own test is off (highest 0) or the range is empty.
    frame.write(std::string(1, console::kBell));
    request.value = editorUnits(result.number, width);
  }
}

TextAnswer askText(console::Frame& frame, int position, int width, const std::string& value) {
  console::EditRequest request;
  request.position = position;
  request.type = std::string(console::kTypeAlpha);
  request.width = width;
  request.value = value;
  const console::EditResult result = console::editField(frame, request);
  if (result.ending == console::EditEnding::EndLeftPastStart) return {value, true};
  std::string text = result.text;
  // Short text is filled with blanks to the full width, so SMITH in a field of 8 comes back with
  // three blanks behind it. Callers can then compare two answers of the same width directly.
  text.resize(static_cast<size_t>(width), ' ');
  for (char& c : text) c = raised(c);
  request.value = text;
  console::showField(frame, request);
  return {text, false};
}

}  // namespace report
