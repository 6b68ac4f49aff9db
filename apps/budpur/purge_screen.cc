#include "apps/budpur/purge_screen.h"

#include <string>

#include "core/console/title_box.h"
#include "core/report/selection_prompts.h"

namespace budpur {
namespace {

constexpr std::string_view kPurgeTitle = "< PURGE ARCHIVE DATA >";
constexpr int kConfirmPosition = 1600;

enum class Step {
  Archive,
  TransDates,
  StatementDates,
  Clients,
  Tcodes,
  Timekeepers,
  Categories,
  Confirm
};

using report::GroupEntry;
using report::GroupExit;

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
  question.current = selection.archive == Archive::Fee ? 'F' : 'C';
  question.allowEscape = true;
  for (;;) {
    const report::LetterAnswer answer = report::askLetter(frame, question);
    if (answer.escape) return false;
    if (answer.back) continue;
    selection.archive = answer.letter == 'F' ? Archive::Fee : Archive::Cost;
    if (selection.archive == Archive::Cost) {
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
  entry = exit == GroupExit::Back ? GroupEntry::Last : GroupEntry::First;
  return exit == GroupExit::Back ? previous : next;
}

}  // namespace

void askPurgeSelection(console::Frame& frame, PurgeSelection& selection,
                       const SelectionPreview& preview) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kPurgeTitle);
  Step step = Step::Archive;
  GroupEntry entry = GroupEntry::First;
  for (;;) {
    const bool fees = selection.archive == Archive::Fee;
    switch (step) {
      case Step::Archive:
        if (!askArchive(frame, selection)) frame.returnToMenu();
        step = Step::TransDates;
        entry = GroupEntry::First;
        break;
      case Step::TransDates:
        step =
            follow(report::askDateBounds(frame, selection.transDates, 600, "TRANSACTION ", entry),
                   Step::StatementDates, Step::Archive, entry);
        break;
      case Step::StatementDates:
        step =
            follow(report::askDateBounds(frame, selection.statementDates, 700, "STATEMENT ", entry),
                   Step::Clients, Step::TransDates, entry);
        break;
      case Step::Clients:
        step = follow(report::askClientNumberRange(frame, selection.clients, 800, entry),
                      Step::Tcodes, Step::StatementDates, entry);
        break;
      case Step::Tcodes:
        step = follow(askTcodes(frame, selection, entry), fees ? Step::Timekeepers : Step::Confirm,
                      Step::Clients, entry);
        break;
      case Step::Timekeepers:
        step =
            follow(askTimekeepers(frame, selection, entry), Step::Categories, Step::Tcodes, entry);
        break;
      case Step::Categories:
        step =
            follow(askCategories(frame, selection, entry), Step::Confirm, Step::Timekeepers, entry);
        break;
      case Step::Confirm:
        preview(selection);
        switch (report::confirmSelections(frame, kConfirmPosition)) {
          case report::Confirmation::Yes:
            blankRow(frame, 16);
            return;
          case report::Confirmation::No:
            step = Step::Archive;
            break;
          case report::Confirmation::Back:
            step = fees ? Step::Categories : Step::Tcodes;
            entry = GroupEntry::Last;
            break;
          case report::Confirmation::Escape:
            frame.returnToMenu();
        }
        break;
    }
  }
}

}  // namespace budpur
