/*
 * Asks whether a beginning and an ending date apply, and for each one that does, the date itself.
 * Every answer picks the following step, and a date whose use is declined is skipped in both
 * directions. The use flags and dates live in the caller's bounds, which also steer the way back.
 */
#include <string>

#include "core/console/dates.h"
#include "core/report/question_walk.h"
#include "core/report/selection_prompts.h"

namespace report {
namespace {

constexpr int kEndOffset = 40;
constexpr int kBlanks = 10;

enum class Step { kUseBegin, kBegin, kUseEnd, kEnd, kDone, kBack };

class DateBoundsQuestions {
 public:
  DateBoundsQuestions(console::Frame& frame, DateBounds& dates, int position,
                      std::string_view label)
      : frame_(frame), dates_(dates), r_(position), label_(label) {}

  GroupExit run(GroupEntry entry) {
    Step step = Step::kUseBegin;
    // From behind, the last question is the ending date only if it is in use; otherwise it is the
    // yes/no question before it.
    if (entry == GroupEntry::kLast) step = dates_.useEndDate ? Step::kEnd : Step::kUseEnd;
    return walkQuestions(step, [this](Step next) { return ask(next); });
  }

 private:
  Step ask(Step step) {
    switch (step) {
      case Step::kUseBegin:
        return useBegin();
      case Step::kBegin:
        return date("BEGINNING ", r_, 16, dates_.beginDate, Step::kUseBegin, Step::kUseEnd);
      case Step::kUseEnd:
        return useEnd();
      case Step::kEnd:
        return end();
      default:
        return step;
    }
  }

  int labelLength() const { return static_cast<int>(label_.size()); }

  Step useBegin() {
    LetterAnswer answer = yesNo("BEGINNING ", r_, 23, dates_.useBeginDate);
    if (answer.back) return Step::kBack;
    // Answering N clears only the flag; the date itself stays stored.
    dates_.useBeginDate = answer.letter == 'Y';
    return dates_.useBeginDate ? Step::kBegin : Step::kUseEnd;
  }

  Step useEnd() {
    LetterAnswer answer = yesNo("ENDING ", r_ + kEndOffset, 20, dates_.useEndDate);
    // Goes back to the question shown last: the beginning date if it was asked, else its yes/no
    // question.
    if (answer.back) return dates_.useBeginDate ? Step::kBegin : Step::kUseBegin;
    dates_.useEndDate = answer.letter == 'Y';
    return dates_.useEndDate ? Step::kEnd : Step::kDone;
  }

  LetterAnswer yesNo(std::string_view word, int position, int answerOffset, bool current) {
    // No blank is added between label and DATE, so a label must bring its own. With an empty label
    // the beginning prompt is 22 characters before its blanks, and offset 23 leaves one free.
    return askLetter(
        frame_, {.promptPosition = position,
                 .prompt = std::string(word) + label_ + "DATE? (Y/N):" + std::string(kBlanks, ' '),
                 .answerPosition = position + answerOffset + labelLength(),
                 .allowed = "YN",
                 .current = current ? 'Y' : 'N'});
  }

  // An ending date before a beginning date in use is asked again.
  Step end() {
    for (;;) {
      const Step next =
          date("ENDING ", r_ + kEndOffset, 13, dates_.endDate, Step::kUseEnd, Step::kDone);
      // Going back leaves at once, without the comparison, so a wrong ending date cannot hold the
      // user here. Equal dates pass as a range of one day.
      if (next != Step::kDone || !dates_.useBeginDate || dates_.beginKey() <= dates_.endKey()) {
        return next;
      }
    }
  }

  Step date(std::string_view word, int position, int answerOffset, console::DateParts& date,
            Step back, Step next) {
    writeAt(frame_, position, std::string(word) + label_ + "DATE:" + std::string(kBlanks, ' '));
    const console::ReportDateResult result =
        console::editReportDate(frame_, position + answerOffset + labelLength(), date);
    // Only leaving the field past its left edge counts as going back; any other ending moves on.
    return result.ending == console::EditEnding::EndLeftPastStart ? back : next;
  }

  console::Frame& frame_;
  DateBounds& dates_;
  int r_;
  std::string label_;
};

}  // namespace

GroupExit askDateBounds(console::Frame& frame, DateBounds& dates, int position,
                        std::string_view label, GroupEntry entry) {
  return DateBoundsQuestions(frame, dates, position, label).run(entry);
}

}  // namespace report
