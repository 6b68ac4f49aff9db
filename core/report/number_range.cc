/*
 * Asks for the first and last number of a range, writing each label and then its answer field. A
 * move back from the last number returns to the first; from the first it leaves the group.
 */
#include "core/report/selection_prompts.h"

namespace report {
namespace {

constexpr double kCodeWidth = 3;

int answerPosition(int position, const std::string& label) {
  // A label of 10 characters at 400 puts the answer at 411, after one blank.
  return position + static_cast<int>(label.size()) + 1;
}

}  // namespace

GroupExit askNumberRange(console::Frame& frame, NumberRange& range,
                         const NumberRangeQuestions& questions, GroupEntry entry) {
  bool atLast = entry == GroupEntry::kLast;
  for (;;) {
    if (!atLast) {
      writeAt(frame, questions.firstPosition, questions.firstLabel);
      const NumberAnswer first =
          askNumber(frame, answerPosition(questions.firstPosition, questions.firstLabel),
                    kCodeWidth, range.first, 1, questions.highest);
      if (first.back) return GroupExit::kBack;
      range.first = static_cast<int>(first.value);
    }
    writeAt(frame, questions.lastPosition, questions.lastLabel);
    // Passes the chosen first number where the question above passes 1.
    const NumberAnswer last =
        askNumber(frame, answerPosition(questions.lastPosition, questions.lastLabel), kCodeWidth,
                  range.last, range.first, questions.highest);
    if (!last.back) {
      range.last = static_cast<int>(last.value);
      return GroupExit::kDone;
    }
    atLast = false;
  }
}

}  // namespace report
