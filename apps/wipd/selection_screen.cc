/*
 * Asks the report's questions as a small state machine: walkQuestions starts at the destination
 * and hands each Step to ask(), which puts that question, stores the answer in the caller's
 * WipOptions and returns the step to go to. The steps_ object picks the following or the preceding
 * step and remembers the direction of travel. Earlier answers shape later questions: the
 * destination decides whether the wide layout is offered, and the fees or costs answer decides the
 * order question and the timekeeper kinds.
 */
#include "apps/wipd/selection_screen.h"

#include <string>

#include "apps/report/report_program.h"
#include "core/report/destination_dialog.h"
#include "core/report/question_steps.h"
#include "core/report/question_walk.h"
#include "core/report/selection_prompts.h"

namespace wipd {
namespace {

// The path is set by the neighbours named in ask(), not by the order here, so a new question must
// be linked from both the step before it and the step after it.
enum class Step {
  kDestination,
  kReportDate,
  kWide,
  kDates,
  kFeesCosts,
  kOrderOrKind,
  kTimekeepers,
  kClients,
  kNewPage,
  kFrequency,
  kSubtotal,
  kPrevBalance,
  kDeletedOnly,
  kBillingCodes,
  kHistory,
  kConfirm,
  kDone,  // the selections are confirmed
  kBack,  // the escape key: back to the menu
};

constexpr int kDestinationPosition = 400;
constexpr int kWidePosition = 540;
// Covers cells 540 to 577, enough to wipe the wide question (25 characters) and its answer at 566.
constexpr int kWideBlanks = 38;
constexpr int kOrderPosition = 740;
// The two questions that share position 740 are both filled to this width, so the shorter one
// wipes out what the longer one left.
constexpr int kOrderPromptWidth = 38;
constexpr int kKindPromptWidth = 78;
constexpr int kConfirmPosition = 1800;

class SelectionScreen {
 public:
  SelectionScreen(report::ReportSink& sink, WipOptions& options)
      : sink_(sink),
        frame_(sink.frame()),
        options_(options),
        tk_(frame_.handover().timekeeperTerm()),
        cl_(frame_.handover().clientTerm()),
        steps_(frame_) {}

  // True only when the walk ends with the selections confirmed; every other way out gives false.
  bool run() {
    return report::walkQuestions(Step::kDestination, [this](Step step) { return ask(step); }) ==
           report::GroupExit::kDone;
  }

 private:
  // Where a question is passed to steps_, the last two arguments are the step after it and the
  // step before it.
  Step ask(Step step) {
    switch (step) {
      case Step::kDestination:
        return destination();
      case Step::kReportDate:
        return reportDate();
      case Step::kWide:
        return wide();
      // Going back from the dates must pass over the wide question when it was not offered, hence
      // the second choice of step.
      case Step::kDates:
        return steps_.afterGroup(
            report::askDateBounds(frame_, options_.selections.dates, 600, "", steps_.entry()),
            Step::kFeesCosts, wideAsked() ? Step::kWide : Step::kReportDate);
      case Step::kFeesCosts:
        return steps_.letter({700, "FEES, COSTS, OR BOTH? (F/C/B): ", 731, "FCB"},
                             options_.feesCosts, Step::kOrderOrKind, Step::kDates);
      case Step::kOrderOrKind:
        return orderOrKind();
      case Step::kTimekeepers:
        return timekeepers();
      case Step::kClients:
        return steps_.afterGroup(
            report::askClientRange(frame_, options_.selections.clients, 1000, steps_.entry()),
            Step::kNewPage, Step::kTimekeepers);
      // The answer cell moves with the length of the client term: the prompt is 33 characters plus
      // the term, so a term of 6 letters ends at cell 1238 and the answer goes to 1240, after one
      // blank.
      case Step::kNewPage:
        return steps_.letter(
            {1200, "BEGIN EACH " + cl_ + " ON A NEW PAGE? (Y/N):", 1234 + len(cl_), "YN"},
            options_.newPagePerClient, Step::kFrequency, Step::kClients);
      case Step::kFrequency:
        return steps_.afterGroup(
            report::selectFrequency(frame_, options_.selections.frequency, 1300, steps_.entry()),
            Step::kSubtotal, Step::kNewPage);
      case Step::kSubtotal:
        return steps_.letter(
            {1400, "SUBTOTAL DETAIL USING STATEMENT FORMAT CODES? (Y/N):", 1453, "YN"},
            options_.subtotalByFormat, Step::kPrevBalance, Step::kFrequency);
      case Step::kPrevBalance:
        return steps_.letter(
            {1500, "INCLUDE PREV BALANCE ONLY " + cl_ + "S? (Y/N):", 1536 + len(cl_), "YN"},
            options_.prevBalanceOnly, Step::kDeletedOnly, Step::kSubtotal);
      case Step::kDeletedOnly:
        return steps_.letter({1549, "DELETED CLIENTS ONLY? (Y/N):", 1578, "YN", ' ', false, true},
                             options_.deletedOnly, Step::kBillingCodes, Step::kPrevBalance);
      case Step::kBillingCodes:
        return steps_.letter({1600, "PRINT BILLING CODES? (Y/N):", 1628, "YN", ' ', false, true},
                             options_.printBillingCodes, Step::kHistory, Step::kDeletedOnly);
      case Step::kHistory:
        return steps_.letter({1640, "BILLING HISTORY? (Y/N):", 1664, "YN"}, options_.billingHistory,
                             Step::kConfirm, Step::kBillingCodes);
      case Step::kConfirm:
        return confirm();
      default:
        return Step::kBack;
    }
  }

  static int len(const std::string& text) { return static_cast<int>(text.size()); }

  // The dialog's result is not looked at; the frame's escape flag tells whether the user left, and
  // this must be tested before moving on.
  Step destination() {
    report::chooseReportDestination(sink_, kDestinationPosition);
    if (frame_.escapeRequested) return Step::kBack;
    return steps_.forward(Step::kReportDate);
  }

  // Reads the sink's answers afresh at each call, so a destination changed on a later pass alters
  // the path at once.
  bool wideAsked() const {
    const report::ReportAnswers& answers = sink_.answers();
    return answers.reportDestination == "P" ||
           (answers.reportDestination == "S" && answers.formFeeds);
  }

  Step reportDate() {
    if (!clientreport::askReportDate(sink_, 500, options_.reportDate, options_.reportDateText)) {
      return steps_.backward(Step::kDestination);
    }
    return steps_.forward(Step::kWide);
  }

  Step wide() {
    if (!wideAsked()) {
      // An earlier pass may have shown the question for another destination, so its cells are
      // blanked. The option is also set to false, or a Y from that pass would still widen the
      // report.
      report::writeAt(frame_, kWidePosition, std::string(kWideBlanks, ' '));
      options_.wide = false;
      // A question that is not asked hands on in the direction of travel, so the back key is not
      // turned round here.
      return steps_.movingBack() ? steps_.backward(Step::kReportDate)
                                 : steps_.forward(Step::kDates);
    }
    return steps_.letter({kWidePosition, "PRINT 132 COLUMNS? (Y/N):", 566, "YN"}, options_.wide,
                         Step::kDates, Step::kReportDate);
  }

  // Puts one of two questions in the same place: the cost kind when only costs are reported,
  // otherwise the fee order.
  Step orderOrKind() {
    if (options_.feesCosts == 'C') {
      return steps_.letter(
          {kOrderPosition, padded("EXPENSES, ADVANCES OR BOTH? (E/A/B): ", kOrderPromptWidth), 777,
           "EAB"},
          options_.costKind, Step::kTimekeepers, Step::kFeesCosts);
    }
    // The cost kind is not asked on this path, so it returns to both; otherwise an E or A from an
    // earlier costs-only pass would still narrow the costs.
    options_.costKind = 'B';
    return steps_.letter(
        {kOrderPosition, padded("FEE ORDER (1-" + tk_ + ", 2-DATE): ", kOrderPromptWidth),
         764 + len(tk_), "12"},
        options_.feeOrder, Step::kTimekeepers, Step::kFeesCosts);
  }

  // Kind W is offered only when fees are in the report. The blanks fill the kind prompt up to 78
  // characters, because its length changes with the kinds and the timekeeper term.
  Step timekeepers() {
    report::TimekeeperQuestions questions;
    questions.kinds = options_.feesCosts == 'C' ? "PSO" : "PSOW";
    questions.kindBlanks =
        kKindPromptWidth - len(report::timekeeperKindPrompt(questions.kinds, tk_));
    questions.skipOrderForWorking = true;
    return steps_.afterGroup(report::askTimekeeperRange(frame_, options_.selections.timekeepers,
                                                        800, questions, steps_.entry()),
                             Step::kClients, Step::kOrderOrKind);
  }

  // An answer of no starts the questions again from the destination, travelling forward, with the
  // options as they now stand.
  Step confirm() {
    switch (report::confirmSelections(frame_, kConfirmPosition)) {
      case report::Confirmation::kYes:
        return steps_.forward(Step::kDone);
      case report::Confirmation::kNo:
        return steps_.forward(Step::kDestination);
      case report::Confirmation::kBack:
        return steps_.backward(Step::kHistory);
      default:
        return Step::kBack;
    }
  }

  // Text already longer than the width is returned whole, never cut. The fee order prompt has 24
  // fixed characters, so a timekeeper term of up to 14 letters fits in 38.
  static std::string padded(std::string text, int width) {
    if (len(text) < width) text.resize(static_cast<size_t>(width), ' ');
    return text;
  }

  // The declaration order matters: tk_, cl_ and steps_ are initialised from frame_, so it must
  // stay above them.
  report::ReportSink& sink_;
  console::Frame& frame_;
  WipOptions& options_;
  std::string tk_;
  std::string cl_;
  report::QuestionSteps<Step> steps_;
};

}  // namespace

bool askWipSelections(report::ReportSink& sink, WipOptions& options) {
  return SelectionScreen(sink, options).run();
}

}  // namespace wipd
