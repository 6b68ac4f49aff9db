// The walk through the questions of a selection screen: each answer moves forward to the next
// question or back to the one before, and a group of questions entered by moving back starts at
// its last question. A screen names its questions by its own Step values.
#pragma once

#include "core/console/frame.h"
#include "core/report/selection_prompts.h"

namespace report {

template <typename Step>
class QuestionSteps {
 public:
  explicit QuestionSteps(console::Frame& frame) : frame_(frame) {}

  // Where the group asked now starts: at its last question after a move back.
  GroupEntry entry() const { return back_ ? GroupEntry::kLast : GroupEntry::kFirst; }
  bool movingBack() const { return back_; }

  Step forward(Step next) {
    back_ = false;
    return next;
  }
  Step backward(Step previous) {
    back_ = true;
    return previous;
  }
  Step afterGroup(GroupExit exit, Step next, Step previous) {
    return exit == GroupExit::kBack ? backward(previous) : forward(next);
  }
  // Asks a one-letter question with value as its default and keeps the answer in value.
  Step letter(LetterQuestion question, char& value, Step next, Step previous) {
    question.current = value;
    const LetterAnswer answer = askLetter(frame_, question);
    if (answer.back) return backward(previous);
    value = answer.letter;
    return forward(next);
  }
  // A question answered Y or N, its answer kept as true for Y.
  Step letter(LetterQuestion question, bool& value, Step next, Step previous) {
    char letter = value ? 'Y' : 'N';
    const Step step = this->letter(question, letter, next, previous);
    value = letter == 'Y';
    return step;
  }

 private:
  console::Frame& frame_;
  bool back_ = false;
};

}  // namespace report
