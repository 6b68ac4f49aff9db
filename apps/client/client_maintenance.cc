/*
 * Adds and changes clients in a dialogue: run decides who may go on and whether one client or a
 * series is handled, and maintain takes one client from number to save. There askNumber fills the
 * screen's values, editFields walks through them, and save writes them under the suite lock. The
 * steps share screen_, the values first loaded, and the buffer of the master file; a view on that
 * buffer shows whatever was read last. Leaving goes through Session::leave, which closes the files
 * before control passes to the caller or the menu.
 */
#include "apps/client/client_maintenance.h"

#include <optional>
#include <vector>

#include "apps/client/caller_program.h"
#include "apps/client/client_append.h"
#include "apps/client/client_form.h"
#include "core/console/field_editor.h"
#include "core/console/prompt_line.h"
#include "core/console/title_box.h"
#include "core/records/client_files.h"
#include "core/records/client_lookup.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "core/records/number_text.h"

namespace client {
namespace {

constexpr int kEntryProgramOption = 100;
constexpr int kHintPosition = 2300;

enum class Mode { kAdd, kChange };

// The client being worked on: its number, and its record when it is on file.
struct Target {
  double number = 0;
  // Stays 0 for a client being added, which has no record yet.
  uint64_t record = 0;
};

class Session {
 public:
  explicit Session(console::Frame& frame)
      : frame_(frame),
        screen_(clientScreen(frame)),
        fromEntry_(frame.handover().programOption() >= kEntryProgramOption) {}

  void run();

 private:
  [[noreturn]] void leave(double clientNumber);
  double maintain(Mode mode, double offered);
  void drawScreen(Mode mode);
  std::optional<Target> askNumber(Mode mode, double offered);
  bool editFields(Mode mode);
  // A change leaves the search name out of the walk, in both directions, so it keeps its stored
  // text.
  bool skipped(Mode mode, int field) const {
    return mode == Mode::kChange && field == kFieldSearchName;
  }
  void takeValue(int field, const console::EditResult& result);
  void showValues();
  bool save(Mode mode, const Target& target);
  bool saveNew(const Target& target);
  void saveChange(const Target& target);

  console::Frame& frame_;
  console::ScreenFields screen_;
  std::vector<std::string> loaded_;  // the values of a client on file as they were read
  records::ClientFiles files_;
  bool fromEntry_;
};

void Session::run() {
  if (!frame_.handover().clientMaintenanceAllowed()) {
    drawScreen(Mode::kAdd);
    console::showMessage(frame_, kRefusalMessage);
    frame_.waitForAnyKey();
    leave(0);
  }
  files_.open(frame_.handover().dataPath());
  // leave does not return, so the loop below runs when the program was started on its own.
  if (fromEntry_) leave(maintain(Mode::kAdd, frame_.handover().handoverClientNumber()));
  for (;;) {
    drawScreen(Mode::kAdd);
    const char mode = console::askLetter(frame_, console::kQuestionPosition,
                                         withClientTerm(frame_, kModeQuestion), "AC", 'A', true);
    if (mode == 0) leave(0);
    maintain(mode == 'A' ? Mode::kAdd : Mode::kChange, 0);
  }
}

void Session::leave(double clientNumber) {
  files_.close();
  if (!fromEntry_) frame_.returnToMenu();
  // The number is put into the handover before the caller starts, since nothing here runs after
  // startSiblingProgram; 0 tells that no client was saved.
  frame_.handover().setHandoverClientNumber(clientNumber);
  const std::string caller = callerProgram(frame_);
  if (caller.empty()) frame_.returnToMenu();
  frame_.startSiblingProgram(caller);
}

// One client from the number to the save; the number of the client saved, 0 when none was.
double Session::maintain(Mode mode, double offered) {
  for (;;) {
    drawScreen(mode);
    const std::optional<Target> target = askNumber(mode, offered);
    if (!target) return 0;
    // Offers the same number again after an escape from the fields, an unconfirmed OK question or
    // a refused save. askNumber then sets the values anew, so edits made so far are dropped.
    offered = target->number;
    char ok = 'N';
    // Starting from 'N' brings the fields up at least once, and an answer of N goes back to them
    // with the edited values kept.
    while (ok == 'N' && editFields(mode)) {
      ok = console::askLetter(frame_, console::kQuestionPosition, kOkQuestion, "YN", 'Y', true);
      console::clearRow(frame_, console::kQuestionPosition);
    }
    if (ok == 'Y' && save(mode, *target)) return target->number;
  }
}

void Session::drawScreen(Mode mode) {
  frame_.clearScreen();
  console::drawTitleBox(frame_, 100, 2,
                        withClientTerm(frame_, mode == Mode::kAdd ? kAddTitle : kChangeTitle));
  console::drawLabels(frame_, screen_);
  frame_.positionCursor(kHintPosition);
  frame_.selectNormal();
  frame_.write(kKeyHint);
}

std::optional<Target> Session::askNumber(Mode mode, double offered) {
  const console::ClientNumberLayout& layout = frame_.clientNumberLayout();
  console::EditRequest request = console::requestForField(screen_, kFieldNumber);
  request.value = offered >= 1 ? console::formatClientNumber(offered, layout) : "";
  for (;;) {
    request.allowEscape = true;
    const console::EditResult result = console::editField(frame_, request);
    if (result.ending == console::EditEnding::EndEscape) {
      frame_.escapeRequested = 0;
      return std::nullopt;
    }
    request.value = result.text;
    const double n = parseClientNumber(result.text, layout);
    if (n == 0) {
      if (result.text.find_first_not_of(' ') != std::string::npos) {
        console::showMessage(frame_, withClientTerm(frame_, kInvalidNumberMessage));
      }
      continue;
    }
    request.value = console::formatClientNumber(n, layout);
    console::showField(frame_, request);
    // The view below uses the master buffer without another read, so it depends on this lookup
    // having left the found record there.
    const std::optional<uint64_t> found = records::findClientByNumber(files_, n);
    if (mode == Mode::kAdd && found) {
      console::showMessage(frame_, withClientTerm(frame_, kOnFileMessage));
      continue;
    }
    if (mode == Mode::kChange && !found) {
      console::showMessage(frame_, withClientTerm(frame_, kNotOnFileMessage));
      continue;
    }
    records::ClientRecordView client(files_.master.buffer());
    // A found record gets this far in change mode alone, since adding has already refused a number
    // on file, a deleted client's included.
    if (found && client.isDeleted()) {
      console::showMessage(frame_, withClientTerm(frame_, kDeletedMessage));
      continue;
    }
    console::clearMessage(frame_);
    if (found) {
      loadClientValues(screen_, client);
      // Kept for saveChange, which stores the fields that differ from this copy.
      loaded_ = screen_.values();
    } else {
      newClientValues(screen_);
    }
    showValues();
    return Target{n, found.value_or(0)};
  }
}

void Session::showValues() {
  for (int field = kFieldName; field <= kFieldLast; ++field) {
    console::showField(frame_, console::requestForField(screen_, field));
  }
}

void Session::takeValue(int field, const console::EditResult& result) {
  const bool decimal = screen_.def(field).type == console::kTypeUnsignedDecimal;
  screen_.value(field) = decimal ? records::numberText(result.units) : result.text;
}

// Walks the fields with their checks; false when the user leaves with the escape key.
bool Session::editFields(Mode mode) {
  int field = kFieldName;
  while (field <= kFieldLast) {
    // A blank search name is proposed from the first eight characters of the name, "ANDERSON & CO"
    // giving "ANDERSON". checkField is called for its upper-casing; its message is dropped because
    // the check runs again after the edit.
    if (field == kFieldSearchName &&
        screen_.value(field).find_first_not_of(' ') == std::string::npos) {
      screen_.value(field) = screen_.value(kFieldName).substr(0, 8);
      checkField(screen_, field, frame_.handover());
    }
    console::EditRequest request = console::requestForField(screen_, field);
    request.allowEscape = true;
    request.allowNavigation = true;
    const console::EditResult result = console::editField(frame_, request);
    const console::EditEnding ending = result.ending;
    if (ending == console::EditEnding::EndEscape) {
      frame_.escapeRequested = 0;
      return false;
    }
    const bool back =
        ending == console::EditEnding::EndBackUp || ending == console::EditEnding::EndLeftPastStart;
    // The advance and back-up keys leave the old value in place. Going left past the start does
    // take the typed value, and unchecked; the walk has to pass the field forwards again before it
    // can end, and it is checked then.
    if (ending != console::EditEnding::EndAdvance && ending != console::EditEnding::EndBackUp) {
      takeValue(field, result);
    }
    if (back) {
      // Stops at the name, the first field of the walk. In change mode, going back from the
      // contact passes the search name and lands on the second name line.
      do {
        field = field > kFieldName ? field - 1 : kFieldName;
      } while (skipped(mode, field));
      continue;
    }
    const std::string message = checkField(screen_, field, frame_.handover());
    console::showField(frame_, console::requestForField(screen_, field));
    if (!message.empty()) {
      console::showMessage(frame_, message);
      continue;
    }
    console::clearMessage(frame_);
    do {
      ++field;
    } while (skipped(mode, field));
  }
  return true;
}

bool Session::save(Mode mode, const Target& target) {
  const int network = frame_.networkMode();
  records::acquireLock(records::kLockSuiteData, network);
  // The order matters: reopening before the lock is held would leave time for another station to
  // write in between.
  if (network > 0) files_.reopen();
  bool saved = true;
  if (mode == Mode::kAdd) {
    saved = saveNew(target);
  } else {
    saveChange(target);
  }
  records::releaseLock(records::kLockSuiteData, network);
  // Comes after the release, so other stations do not wait for the lock while the message is
  // shown.
  if (!saved) console::showMessage(frame_, withClientTerm(frame_, kOnFileMessage));
  return saved;
}

bool Session::saveNew(const Target& target) {
  std::vector<uint8_t> record(records::kClientRecordLength);
  initNewClient(record, target.number);
  records::ClientRecordView client(record);
  storeClientValues(screen_, client);
  std::string today = frame_.handover().todayDate();
  // Brings the date to exactly six characters; substr would throw on a text shorter than its
  // start.
  today.resize(6, ' ');
  client.setOpened(today.substr(0, 2), today.substr(2, 2), today.substr(4, 2));
  return appendClient(files_, record).has_value();
}

// Stores the edited fields into the client as it stands on file now, so that links and counts
// written by other stations meanwhile stay.
void Session::saveChange(const Target& target) {
  // Reads the record again under the lock, replacing what the buffer has held since askNumber.
  records::readClient(files_, target.record);
  records::ClientRecordView client(files_.master.buffer());
  storeClientValues(screen_, client, &loaded_);
  records::writeClient(files_, target.record);
}

}  // namespace

std::string withClientTerm(const console::Frame& frame, std::string_view text) {
  std::string term = frame.handover().clientTerm();
  // A blank term falls back to CLIENT. With the term "Patient", "@ NOT ON FILE" becomes "PATIENT
  // NOT ON FILE".
  if (term.find_first_not_of(' ') == std::string::npos) term = "CLIENT";
  for (char& c : term) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  std::string out;
  for (char c : text) {
    if (c == '@') {
      out += term;
    } else {
      out += c;
    }
  }
  return out;
}

void runClientMaintenance(console::Frame& frame) {
  Session session(frame);
  session.run();
}

}  // namespace client
