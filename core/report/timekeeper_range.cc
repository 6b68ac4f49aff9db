/*
 * Asks for the timekeeper kind, the beginning and ending numbers and the grouping, and writes the
 * accepted answers straight into the caller's TimekeeperRange. Each question is a step that
 * returns the next one, or the one before it when the user goes back; walkQuestions drives them
 * through ask. Answers accepted before the user backs out stay in the range. Prompts and answer
 * columns depend on the kind's word and the term, so the kind has to be settled before the numbers
 * are asked.
 */
#include <algorithm>
#include <string>

#include "core/report/question_walk.h"
#include "core/report/selection_prompts.h"

namespace report {
namespace {

constexpr int kEndOffset = 40;
constexpr int kOrderOffset = 140;
// The answer stands one blank after the prompt: " ORDER? (Y/N):" has 14 characters, so 140 + 14 +
// 1 = 155, to which order() adds the length of the term.
constexpr int kOrderAnswerOffset = 155;
constexpr int kTimekeeperWidth = 3;

enum class Step { kKind, kFirst, kLast, kOrder, kDone, kBack };

class TimekeeperQuestionsRun {
 public:
  TimekeeperQuestionsRun(console::Frame& frame, TimekeeperRange& range, int position,
                         const TimekeeperQuestions& questions)
      : frame_(frame),
        range_(range),
        r_(position),
        questions_(questions),
        term_(frame.handover().timekeeperTerm()),
        count_(frame.handover().timekeeperCount()) {}

  GroupExit run(GroupEntry entry) {
    Step step = Step::kKind;
    // Entering from behind starts at the last question that is really asked; a skipped order step
    // would finish at once and send the user forward again.
    if (entry == GroupEntry::kLast) step = orderSkipped() ? Step::kLast : Step::kOrder;
    return walkQuestions(step, [this](Step next) { return ask(next); });
  }

 private:
  Step ask(Step step) {
    switch (step) {
      case Step::kKind:
        return kind();
      case Step::kFirst:
        return first();
      case Step::kLast:
        return last();
      case Step::kOrder:
        return order();
      default:
        return step;
    }
  }

  int named() const { return static_cast<int>(range_.word().size() + term_.size()); }
  bool orderSkipped() const {
    return questions_.skipOrderForWorking && range_.timekeeperKind == "W";
  }

  Step kind() {
    const std::string prompt = timekeeperKindPrompt(questions_.kinds, term_);
    const LetterAnswer answer = askLetter(
        frame_, {.promptPosition = r_,
                 .prompt = prompt + std::string(static_cast<size_t>(questions_.kindBlanks), ' '),
                 .answerPosition = r_ + static_cast<int>(prompt.size()) + 1,
                 .allowed = questions_.kinds,
                 .current = range_.timekeeperKind.empty() ? ' ' : range_.timekeeperKind[0]});
    if (answer.back) return Step::kBack;
    range_.timekeeperKind = std::string(1, answer.letter);
    return Step::kFirst;
  }

  Step first() {
    const std::string prompt = "BEGINNING " + range_.word() + term_ + ":";
    // The prompt takes 11 + named() characters, so prompt and blanks fill 78 columns and wipe an
    // ending question left at offset 40. The max keeps a long term from turning a negative number
    // into a huge unsigned count.
    writeAt(frame_, r_, prompt + std::string(static_cast<size_t>(std::max(0, 67 - named())), ' '));
    const NumberAnswer answer =
        askNumber(frame_, r_ + 12 + named(), kTimekeeperWidth, range_.first(), 1, count_);
    if (answer.back) return Step::kKind;
    range_.firstTimekeeper = answer.text;
    return Step::kLast;
  }

  Step last() {
    const std::string prompt = "ENDING " + range_.word() + term_ + ":";
    writeAt(frame_, r_ + kEndOffset, prompt + std::string(10, ' '));
    // The lower limit is the beginning number just accepted, which keeps the range in order.
    const NumberAnswer answer = askNumber(frame_, r_ + kEndOffset + 9 + named(), kTimekeeperWidth,
                                          range_.last(), range_.first(), count_);
    if (answer.back) return Step::kFirst;
    range_.lastTimekeeper = answer.text;
    return Step::kOrder;
  }

  Step order() {
    const std::string prompt = term_ + " ORDER? (Y/N):";
    if (orderSkipped()) {
      // A skipped question still settles the answer: an earlier N is overwritten, and the blanks
      // cover the old prompt, the gap and the answer letter.
      range_.groupByTimekeeper = true;
      writeAt(frame_, r_ + kOrderOffset, std::string(prompt.size() + 2, ' '));
      return Step::kDone;
    }
    const LetterAnswer answer = askLetter(
        frame_, {.promptPosition = r_ + kOrderOffset,
                 .prompt = prompt,
                 .answerPosition = r_ + kOrderAnswerOffset + static_cast<int>(term_.size()),
                 .allowed = "YN",
                 .current = range_.groupByTimekeeper ? 'Y' : 'N'});
    if (answer.back) return Step::kLast;
    range_.groupByTimekeeper = answer.letter == 'Y';
    return Step::kDone;
  }

  console::Frame& frame_;
  TimekeeperRange& range_;
  int r_;
  const TimekeeperQuestions& questions_;
  std::string term_;
  int count_;
};

}  // namespace

std::string timekeeperKindPrompt(std::string_view kinds, std::string_view timekeeperTerm) {
  const bool working = kinds.find('W') != std::string_view::npos;
  return std::string(working ? "PRIMARY, SECONDARY, ORIGINATING OR WORKING "
                             : "PRIMARY, SECONDARY OR ORIGINATING ") +
         std::string(timekeeperTerm) + (working ? "? (P/S/O/W):" : "? (P/S/O):");
}

GroupExit askTimekeeperRange(console::Frame& frame, TimekeeperRange& range, int position,
                             const TimekeeperQuestions& questions, GroupEntry entry) {
  return TimekeeperQuestionsRun(frame, range, position, questions).run(entry);
}

}  // namespace report
