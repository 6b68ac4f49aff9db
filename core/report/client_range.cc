/*
 * Asks for the client order, a name range when the order is alphabetical, and a client number
 * range. Each question is a step that returns the next one, or the previous one when the user goes
 * back. Accepted answers go straight into the caller's range, so they remain there even if the
 * user then backs out.
 */
#include <string>

#include "core/report/question_walk.h"
#include "core/report/selection_prompts.h"

namespace report {
namespace {

constexpr int kNameWidth = 8;
constexpr int kEndOffset = 40;
constexpr int kNumbersOffset = 100;

// The last two are not questions: ask() hands them back unchanged.
enum class Step { kOrder, kFirstName, kLastName, kFirstClient, kLastClient, kDone, kBack };

class ClientQuestions {
 public:
  // position is the row of the order question; numbers is where the client number range
  // starts; withOrder false asks the number range alone.
  ClientQuestions(console::Frame& frame, ClientRange& range, int position, int numbers,
                  bool withOrder)
      : frame_(frame),
        range_(range),
        r_(position),
        numbers_(numbers),
        withOrder_(withOrder),
        term_(frame.handover().clientTerm()) {}

  GroupExit run(GroupEntry entry) {
    Step step = withOrder_ ? Step::kOrder : Step::kFirstClient;
    // Coming in from behind starts at the last question, whether or not the order is asked.
    if (entry == GroupEntry::kLast) step = Step::kLastClient;
    return walkQuestions(step, [this](Step next) { return ask(next); });
  }

 private:
  Step ask(Step step) {
    switch (step) {
      case Step::kOrder:
        return order();
      case Step::kFirstName:
        return firstName();
      case Step::kLastName:
        return lastName();
      case Step::kFirstClient:
        return firstClient();
      case Step::kLastClient:
        return lastClient();
      default:
        return step;
    }
  }

  int termLength() const { return static_cast<int>(term_.size()); }
  double format() const { return frame_.handover().clientNumberFormat(); }

  Step order() {
    // The prompt is 40 characters plus the term, so offset 41 leaves one blank before the answer:
    // with a term of 6 letters it stands at 47.
    const LetterAnswer answer = askLetter(
        frame_,
        {.promptPosition = r_,
         .prompt = "NUMERICAL OR ALPHABETICAL " + term_ + " ORDER? (N/A):" + std::string(20, ' '),
         .answerPosition = r_ + 41 + termLength(),
         .allowed = "NA",
         .current = range_.clientOrder.empty() ? ' ' : range_.clientOrder[0]});
    if (answer.back) return Step::kBack;
    range_.clientOrder = std::string(1, answer.letter);
    return answer.letter == 'A' ? Step::kFirstName : Step::kFirstClient;
  }

  Step firstName() {
    writeAt(frame_, r_, "BEGINNING NAME:" + std::string(50, ' '));
    const TextAnswer answer = askText(frame_, r_ + 16, kNameWidth, range_.firstName);
    if (answer.back) return Step::kOrder;
    range_.firstName = answer.text;
    // Only a changed beginning name resets the ending name. With ADAMS to BAKER accepted, entering
    // ADAMS again keeps BAKER, while CLARK makes the range CLARK to CLARK.
    if (answer.text != range_.acceptedFirstName) range_.lastName = answer.text;
    range_.acceptedFirstName = answer.text;
    return Step::kLastName;
  }

  Step lastName() {
    writeAt(frame_, r_ + kEndOffset, "ENDING NAME:" + std::string(20, ' '));
    for (;;) {
      const TextAnswer answer = askText(frame_, r_ + kEndOffset + 13, kNameWidth, range_.lastName);
      if (answer.back) return Step::kFirstName;
      // A name that sorts before the beginning is not stored, so the question comes up again with
      // the earlier proposal. An equal name is accepted and gives a range of one name.
      if (answer.text < range_.firstName) continue;
      range_.lastName = answer.text;
      return Step::kFirstClient;
    }
  }

  Step firstClient() {
    writeAt(frame_, numbers_, "BEGINNING " + term_ + ":");
    const NumberAnswer answer =
        askNumber(frame_, numbers_ + 12 + termLength(), format(), range_.firstClient, 0, 0);
    if (answer.back) {
      if (!withOrder_) return Step::kBack;
      // Going back retraces the path taken: the name questions were passed only in alphabetical
      // order.
      return range_.clientOrder == "A" ? Step::kLastName : Step::kOrder;
    }
    range_.firstClient = answer.value;
    // Works as for the names: after 100 to 250, entering 100 again keeps 250, but 300 proposes 300
    // as the ending number too.
    if (answer.value != range_.acceptedFirstClient) range_.lastClient = answer.value;
    range_.acceptedFirstClient = answer.value;
    return Step::kLastClient;
  }

  Step lastClient() {
    writeAt(frame_, numbers_ + kEndOffset, "ENDING " + term_ + ":");
    for (;;) {
      const NumberAnswer answer = askNumber(frame_, numbers_ + kEndOffset + 9 + termLength(),
                                            format(), range_.lastClient, 0, 0);
      if (answer.back) return Step::kFirstClient;
      // The ending number may equal the beginning; a smaller one is asked again and leaves the
      // stored value alone.
      if (answer.value < range_.firstClient) continue;
      range_.lastClient = answer.value;
      return Step::kDone;
    }
  }

  console::Frame& frame_;
  ClientRange& range_;
  int r_;
  int numbers_;
  bool withOrder_;
  std::string term_;
};

}  // namespace

GroupExit askClientRange(console::Frame& frame, ClientRange& range, int position,
                         GroupEntry entry) {
  return ClientQuestions(frame, range, position, position + kNumbersOffset, true).run(entry);
}

GroupExit askClientNumberRange(console::Frame& frame, ClientRange& range, int position,
                               GroupEntry entry) {
  // With no order or name questions above it, the number range starts at position itself.
  return ClientQuestions(frame, range, position, position, false).run(entry);
}

}  // namespace report
