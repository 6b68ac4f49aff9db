/*
 * Walks the user through the budget report's questions as a small state machine. walkQuestions
 * calls ask with a step; ask puts that step's question, stores the answers in the caller's
 * BudgetOptions and returns the step to go to. A QuestionSteps object carries the entry point from
 * one call to the next, which tells a group of questions where to begin.
 */
#include "apps/budpur/budget_screen.h"

#include <string>

#include "apps/report/report_program.h"
#include "core/report/destination_dialog.h"
#include "core/report/question_steps.h"
#include "core/report/question_walk.h"

namespace budpur {
namespace {

enum class Step {
  kDestination,
  kReportDate,
  kDates,
  kTimekeepers,
  kClients,
  kFrequency,
  kConfirm,
  kDone,
  kBack
};

constexpr int kDestinationPosition = 400;
constexpr int kReportDatePosition = 600;
constexpr int kDatesPosition = 700;
constexpr int kTimekeepersPosition = 800;
constexpr int kKindFieldWidth = 34;
constexpr int kClientsPosition = 1100;
constexpr int kFrequencyPosition = 1400;
constexpr int kConfirmPosition = 1800;

Step ask(Step step, report::ReportSink& sink, BudgetOptions& options,
         report::QuestionSteps<Step>& steps) {
  console::Frame& frame = sink.frame();
  report::Selections& s = options.selections;
  switch (step) {
    case Step::kDestination:
      report::chooseReportDestination(sink, kDestinationPosition);
      // The destination is the first question, so there is nothing before it and escape ends the
      // walk through kBack.
      return frame.escapeRequested ? Step::kBack : steps.forward(Step::kReportDate);
    case Step::kReportDate:
      return clientreport::askReportDate(sink, kReportDatePosition, options.reportDate,
                                         options.reportDateText)
                 ? steps.forward(Step::kDates)
                 : steps.backward(Step::kDestination);
    case Step::kDates:
      return steps.afterGroup(
          report::askDateBounds(frame, s.dates, kDatesPosition, "", steps.entry()),
          Step::kTimekeepers, Step::kReportDate);
    case Step::kTimekeepers: {
      report::TimekeeperQuestions questions;
      // The blanks fill up what the term leaves of the 34 columns: a term of 10 characters gets
      // 24. The cast keeps the subtraction signed, since size() is unsigned.
      questions.kindBlanks =
          kKindFieldWidth - static_cast<int>(frame.handover().timekeeperTerm().size());
      return steps.afterGroup(report::askTimekeeperRange(frame, s.timekeepers, kTimekeepersPosition,
                                                         questions, steps.entry()),
                              Step::kClients, Step::kDates);
    }
    case Step::kClients:
      return steps.afterGroup(
          report::askClientRange(frame, s.clients, kClientsPosition, steps.entry()),
          Step::kFrequency, Step::kTimekeepers);
    case Step::kFrequency:
      return steps.afterGroup(
          report::selectFrequency(frame, s.frequency, kFrequencyPosition, steps.entry()),
          Step::kConfirm, Step::kClients);
    case Step::kConfirm:
      switch (report::confirmSelections(frame, kConfirmPosition)) {
        case report::Confirmation::kYes:
          return steps.forward(Step::kDone);
        case report::Confirmation::kNo:
          // A no starts over at the first question, with the answers given so far still in
          // options.
          return steps.forward(Step::kDestination);
        case report::Confirmation::kBack:
          return steps.backward(Step::kFrequency);
        // Whatever is not yes, no or back ends the screen unconfirmed.
        default:
          return Step::kBack;
      }
    default:
      return Step::kBack;
  }
}

}  // namespace

bool askBudgetSelections(report::ReportSink& sink, BudgetOptions& options) {
  // Made anew for every run of the screen, so no entry point is left over from the report before.
  report::QuestionSteps<Step> steps(sink.frame());
  return report::walkQuestions(Step::kDestination, [&](Step step) {
           return ask(step, sink, options, steps);
         }) == report::GroupExit::kDone;
}

}  // namespace budpur
