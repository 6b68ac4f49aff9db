/*
 * Leads the user from the menu through a reorganization and back. It first completes an
 * interrupted run, then shows the last purge date, warns when disk space is short, asks the purge
 * questions and hands the answers to reorganize as a request. The totals that come back feed the
 * closing screen. The suite lock is held during the recovery and again during the passes, but not
 * while the user is answering questions.
 */
#include "apps/reorg/reorg_driver.h"

#include <filesystem>
#include <optional>
#include <string>

#include "apps/reorg/reject_store.h"
#include "apps/reorg/reorganize.h"
#include "apps/reorg/screen_answer.h"
#include "apps/reorg/space_check.h"
#include "apps/reorg/statistics_screen.h"
#include "apps/reorg/work_area.h"
#include "core/console/dates.h"
#include "core/records/client_files.h"
#include "core/records/control_record.h"
#include "core/records/lock_service.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "core/records/reject_folder.h"

namespace reorg {
namespace {

using console::EditEnding;
using console::Frame;

constexpr int kLocationDriver = 7104;

// " n ": a number as the screens print it, with its sign blank and one blank after it.
std::string printed(uint64_t n) {
  return records::numberText(static_cast<double>(n)) + " ";
}

// Takes the lock every station saves under; the reorganization waits for it whatever the
// network type, so that no save can reach a file while it is rewritten.
void takeSuiteLock() {
  records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
}

void releaseSuiteLock() {
  records::releaseLock(records::kLockSuiteData, records::kNetworkFileLogging);
}

// Reads the main control record and closes the file at once, so it is not held open while the
// questions are on the screen.
std::string lastPurgeDate(const Frame& frame) {
  records::RecordFile log;
  log.open(frame.dataFile(records::kLogFileName), records::kLogRecordLength, kLocationDriver);
  const records::ControlRecord control = records::readControl(log, records::kControlMainRecord);
  log.close();
  return control.dateShown(records::kLastPurgeDateOffset);
}

// False when the user cancels at the warning.
bool checkDiskSpace(Frame& frame) {
  const SpaceNeed need = spaceNeeded(readOfficeCounts(frame.handover().dataPath()));
  const uint64_t available = records::diskFreeSpace(frame.handover().dataPath());
  // Space exactly equal to the need counts as too little. Past this line needed is at least
  // available, so the unsigned subtraction below cannot wrap: a need of 5000 with 4000 available
  // asks for 1000 bytes.
  if (need.needed < available) return true;
  showReorgTitle(frame);
  frame.positionCursor(400);
  frame.write(std::string(1, console::kBell));
  writeAt(frame, 400, "There is not enough available disk space to do the reorganization.");
  writeAt(frame, 500,
          "The disk space available is" + printed(available) + "bytes and you need" +
              printed(need.needed) + "bytes.");
  writeAt(frame, 600,
          "You will need to free" + printed(need.needed - available) + "bytes before continuing.");
  writeAt(frame, 900, "ENTER 'OK' TO CONTINUE WITH THE REORGANIZATION (ESC TO CANCEL)...");
  // The shortage is a warning, not a bar: OK goes on with the run, escape cancels it, and other
  // answers are asked again.
  for (;;) {
    const Answer answer = askAnswer(frame, 965, 2, "", true);
    if (answer.escaped()) return false;
    if (answer.text == "OK") return true;
  }
}

struct PurgeAnswer {
  bool purge = false;
  console::DateParts date;
};

constexpr ScreenText kQuestionTexts[] = {
    {500, "CAUTION:", true},
    {510, "If you want to maintain billed transactions for the"},
    {610, "Recap of Hours report, DO NOT purge transactions."},
    {1600, "WARNING:", true},
    {1610, "Before running this program, make a temporary backup of your data"},
    {1710, "files.  If this program is interrupted for any reason, you must"},
    {1810, "restore from the backup before re-running this program."},
};

void showQuestions(Frame& frame, const std::string& lastPurge) {
  showReorgTitle(frame);
  writeTexts(frame, kQuestionTexts);
  writeAt(frame, 800, "DATE OF LAST PURGE: " + lastPurge);
}

// The purge question, the purge date and the OK; nullopt when the user escapes to the menu.
std::optional<PurgeAnswer> askQuestions(Frame& frame, const std::string& lastPurge) {
  const console::DateParts today = console::splitDate(frame.handover().todayDate());
  // Each round of the outer loop redraws the screen and starts afresh with no purge and today's
  // date. The inner loop moves between the three steps and keeps the answers given so far.
  for (;;) {
    showQuestions(frame, lastPurge);
    PurgeAnswer result;
    result.date = today;
    enum class Step { kPurge, kDate, kOk } step = Step::kPurge;
    for (;;) {
      if (step == Step::kPurge) {
        writeAt(frame, 1000,
                "DO YOU WANT TO PURGE BILLED FEE AND COST/PAYMENT TRANSACTIONS? (Y/N): ");
        // The field starts with the current choice, so a user who comes back from the date step
        // finds the Y still there. The question is 70 characters long, which puts the field at
        // 1000 + 70.
        const Answer a = askAnswer(frame, 1070, 1, result.purge ? "Y" : "N", true);
        if (a.escaped()) return std::nullopt;
        if (a.text != "Y" && a.text != "N") continue;
        result.purge = a.text == "Y";
        // The date question may still be on this row if the user chose Y, came back and changed to
        // N, so the whole row is blanked.
        if (!result.purge) writeAt(frame, 1200, std::string(80, ' '));
        step = result.purge ? Step::kDate : Step::kOk;
      } else if (step == Step::kDate) {
        writeAt(frame, 1200, "PURGE DATE: ");
        console::EditRequest request;
        request.position = 1212;
        request.type = std::string(console::kTypeDate);
        request.width = 6;
        // Month, day and year are joined without separators to fill the width of 6. splitDate
        // takes the edited text apart again below.
        request.value = result.date.mm + result.date.dd + result.date.yy;
        request.allowNavigation = true;
        const console::EditResult r = console::editDateField(frame, request);
        // Going back leaves result.date as it was: whatever was typed in this edit is dropped,
        // because the date is stored further down.
        if (r.ending == EditEnding::EndLeftPastStart || r.ending == EditEnding::EndBackUp) {
          step = Step::kPurge;
          continue;
        }
        result.date = console::splitDate(r.text);
        step = Step::kOk;
      } else {
        writeAt(frame, 1400, "OK? (Y/N):");
        const Answer a = askAnswer(frame, 1411, 1, "", true);
        if (a.escaped()) return std::nullopt;
        if (a.backedUp()) {
          step = result.purge ? Step::kDate : Step::kPurge;
          continue;
        }
        if (a.text == "Y") return result;
        // N leaves the inner loop, so all the questions are asked again from their defaults. An
        // answer other than Y or N repeats this step.
        if (a.text == "N") break;
      }
    }
  }
}

void showEnd(Frame& frame, const ReorgTotals& totals, const std::string& dataPath) {
  // Shows one count with its label highlighted. A count of zero blanks 30 columns of the row
  // instead of printing a 0.
  const auto line = [&](int position, uint64_t n, const std::string& text) {
    if (n == 0) {
      writeAt(frame, position, std::string(30, ' '));
      return;
    }
    writeAt(frame, position, printed(n));
    frame.selectHighlight();
    frame.write(text);
    frame.selectNormal();
    frame.write(std::string(10, ' '));
  };
  // rejectFolder is set when at least one record was rejected or one finding listed, so with no
  // rejected records there is a finding to report. The folder is shown relative to the data path,
  // with an empty path standing for the current directory.
  if (!totals.rejectFolder.empty()) {
    const std::string where =
        std::filesystem::relative(totals.rejectFolder, dataPath.empty() ? "." : dataPath).string();
    const std::string said = totals.rejected > 0
                                 ? printed(totals.rejected) + "RECORD(S) COPIED TO " + where
                                 : printed(totals.notes) + "FINDING(S) LISTED IN " + where + "/" +
                                       std::string(kRejectListName);
    // Cut to 80 characters so that a long folder name cannot run past the row.
    writeAt(frame, 1700, said.substr(0, 80));
  }
  line(1900, totals.bad, "BAD RECORD(S) IGNORED");
  line(2000, totals.unmatched, "UNMATCHED RECORD(S) IGNORED");
  writeAt(frame, 2100, "TASK COMPLETE - ENTER 'OK' TO CONTINUE..." + std::string(10, ' '));
  askOk(frame, 2142, true);
}

// Turns the answers into a request and runs it under the suite lock. The purge date goes in twice:
// as a key for comparing and as MM/DD/YY text for the control record.
ReorgTotals runPasses(Frame& frame, const PurgeAnswer& answer) {
  StatisticsScreen screen(frame);
  screen.draw();
  ReorgRequest request;
  request.dataPath = frame.handover().dataPath();
  request.purge.purge = answer.purge;
  request.purge.dateKey = purgeDateKey(answer.date.mm, answer.date.dd, answer.date.yy);
  request.purgeDate = answer.date.mm + "/" + answer.date.dd + "/" + answer.date.yy;
  request.stationSuffix = frame.stationSuffix();
  request.stamp = records::rejectStamp();
  takeSuiteLock();
  const ReorgTotals totals = reorganize(request, screen);
  // Done before the lock is released, so that stations waiting for it find the new files already
  // marked.
  records::markFilesShareable("", request.dataPath, "qk*.*");
  releaseSuiteLock();
  return totals;
}

}  // namespace

void runReorganization(Frame& frame) {
  takeSuiteLock();
  // Recovery may put files in place, so it needs the lock. It also has to come before the purge
  // date and the office counts are read, or these could come from files that a stopped run was
  // about to replace.
  WorkArea(frame.handover().dataPath()).recover();
  releaseSuiteLock();
  const std::string lastPurge = lastPurgeDate(frame);
  if (!checkDiskSpace(frame)) frame.returnToMenu();
  const std::optional<PurgeAnswer> answer = askQuestions(frame, lastPurge);
  // The code relies on returnToMenu not coming back, since the next statement dereferences answer.
  if (!answer) frame.returnToMenu();
  const ReorgTotals totals = runPasses(frame, *answer);
  showEnd(frame, totals, frame.handover().dataPath());
  frame.returnToMenu();
}

}  // namespace reorg
