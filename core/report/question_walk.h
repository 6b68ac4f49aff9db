// The walk through the questions of a group: each question names the one asked next, until the
// group is done or the user has moved back out of its first question.
#pragma once

#include "core/report/selection_prompts.h"

namespace report {

// REQUIRES: Step has the members Done and Back; ask(step) asks one question and names the next.
template <typename Step, typename Ask>
GroupExit walkQuestions(Step step, Ask ask) {
  while (step != Step::kDone && step != Step::kBack) step = ask(step);
  return step == Step::kDone ? GroupExit::kDone : GroupExit::kBack;
}

}  // namespace report
