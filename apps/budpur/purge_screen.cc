/*
 * Asks what to purge, one question group at a time, in a loop over a current step and the point at
 * which its group is entered. The groups write their answers straight into the caller's
 * PurgeSelection and report whether the user finished or moved back; follow turns that into the
 * next step and entry point. The archive answer decides the route: the timekeeper and category
 * groups belong to the fee archive alone. A yes at the confirmation returns to the caller, while
 * escape goes through returnToMenu.
 */
#include "apps/budpur/purge_screen.h"

#include <string>

#include "core/console/title_box.h"
#include "core/report/selection_prompts.h"

namespace budpur {
namespace {

constexpr std::string_view kPurgeTitle = "< PURGE ARCHIVE DATA >";
constexpr int kConfirmPosition = 1600;

enum class Step {
  kArchive,
  kTransDates,
  kStatementDates,
  kClients,
  kTcodes,
  kTimekeepers,
  kCategories,
  kConfirm
};

using report::GroupEntry;
using report::GroupExit;

// A position is row times 100 plus column, so row 12 starts at 1200 and the 80 blanks overwrite it
// from there.
void blankRow(console::Frame& frame, int row) {
  report::writeAt(frame, row * 100, std::string(80, ' '));
}

// The archive question; false after escape.
bool askArchive(console::Frame& frame, PurgeSelection& selection) {
  report::LetterQuestion question;
  question.promptPosition = 400;
  question.prompt = "FEE OR COST ARCHIVE FILE (F/C):";
  question.answerPosition = 432;
  question.allowed = "FC";
  question.current = selection.archive == Archive::kFee ? 'F' : 'C';
  question.allowEscape = true;
  for (;;) {
    const report::LetterAnswer answer = report::askLetter(frame, question);
    if (answer.escape) return false;
    // Nothing comes before this question, so the back key just asks it again.
    if (answer.back) continue;
    selection.archive = answer.letter == 'F' ? Archive::kFee : Archive::kCost;
    // Rows 12 and 13 carry the timekeeper and category questions. After a fee round they would
    // stay on the screen, because the cost route does not ask them again.
    if (selection.archive == Archive::kCost) {
      blankRow(frame, 12);
      blankRow(frame, 13);
    }
    return true;
  }
}

GroupExit askTcodes(console::Frame& frame, PurgeSelection& selection, GroupEntry entry) {
  return report::askNumberRange(
      frame, selection.tcodes,
      {1000, "BEGINNING TRANS CODE:", 1040, "ENDING TRANS CODE:", frame.handover().tcodeCount()},
      entry);
}

GroupExit askTimekeepers(console::Frame& frame, PurgeSelection& selection, GroupEntry entry) {
  const std::string tk = frame.handover().timekeeperTerm();
  return report::askNumberRange(frame, selection.timekeepers,
                                {1200, "BEGINNING " + tk + ":", 1240, "ENDING " + tk + ":",
                                 frame.handover().timekeeperCount()},
                                entry);
}

GroupExit askCategories(console::Frame& frame, PurgeSelection& selection, GroupEntry entry) {
  return report::askNumberRange(
      frame, selection.categories,
      {1300, "BEGINNING CATEGORY:", 1340, "ENDING CATEGORY:", frame.handover().categoryCount()},
      entry);
}

// The step after a group: the next one when it was done, the one before when the user moved
// back out of it (entered then at its last question).
Step follow(GroupExit exit, Step next, Step previous, GroupEntry& entry) {
  // The question group has already used the old entry by the time follow runs; the value set here
  // is for the group asked next.
  entry = exit == GroupExit::kBack ? GroupEntry::kLast : GroupEntry::kFirst;
  return exit == GroupExit::kBack ? previous : next;
}

}  // namespace

void askPurgeSelection(console::Frame& frame, PurgeSelection& selection,
                       const SelectionPreview& preview) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kPurgeTitle);
  Step step = Step::kArchive;
  GroupEntry entry = GroupEntry::kFirst;
  for (;;) {
    // Worked out anew on each turn, since the archive can change whenever the user comes back to
    // the first question.
    const bool fees = selection.archive == Archive::kFee;
    switch (step) {
      case Step::kArchive:
        if (!askArchive(frame, selection)) frame.returnToMenu();
        step = Step::kTransDates;
        // Needed after a move back from the transaction dates, which leaves entry at kLast.
        entry = GroupEntry::kFirst;
        break;
      case Step::kTransDates:
        step =
            follow(report::askDateBounds(frame, selection.transDates, 600, "TRANSACTION ", entry),
                   Step::kStatementDates, Step::kArchive, entry);
        break;
      case Step::kStatementDates:
        step =
            follow(report::askDateBounds(frame, selection.statementDates, 700, "STATEMENT ", entry),
                   Step::kClients, Step::kTransDates, entry);
        break;
      case Step::kClients:
        step = follow(report::askClientNumberRange(frame, selection.clients, 800, entry),
                      Step::kTcodes, Step::kStatementDates, entry);
        break;
      case Step::kTcodes:
        step = follow(askTcodes(frame, selection, entry),
                      fees ? Step::kTimekeepers : Step::kConfirm, Step::kClients, entry);
        break;
      case Step::kTimekeepers:
        step = follow(askTimekeepers(frame, selection, entry), Step::kCategories, Step::kTcodes,
                      entry);
        break;
      case Step::kCategories:
        step = follow(askCategories(frame, selection, entry), Step::kConfirm, Step::kTimekeepers,
                      entry);
        break;
      case Step::kConfirm:
        // Runs on every arrival at the confirmation, so changed answers get a new preview.
        preview(selection);
        switch (report::confirmSelections(frame, kConfirmPosition)) {
          case report::Confirmation::kYes:
            blankRow(frame, 16);
            return;
          case report::Confirmation::kNo:
            // entry needs no reset here, as the archive step sets it.
            step = Step::kArchive;
            break;
          case report::Confirmation::kBack:
            // Mirrors the way forward: the group before the confirmation is the categories for
            // fees and the transaction codes for costs.
            step = fees ? Step::kCategories : Step::kTcodes;
            entry = GroupEntry::kLast;
            break;
          case report::Confirmation::kEscape:
            frame.returnToMenu();
        }
        break;
    }
  }
}

}  // namespace budpur
