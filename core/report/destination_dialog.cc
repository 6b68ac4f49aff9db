/*
 * Asks on one screen row where a report goes and collects the answers that follow from it. run()
 * loops over ask(), which puts one question and returns the next Step, or nothing when the dialog
 * ends; a move back is simply an earlier Step. The questions change a private copy of the sink's
 * answers, which is handed back after each step. A file leads through name, form feed, display and
 * headings, while screen and printer go straight to the page mode. A refused name is asked again,
 * or throws when the console is unattended.
 */
#include "core/report/destination_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/console/field_editor.h"
#include "core/records/error_sink.h"
#include "core/records/safe_open.h"
#include "core/report/report_file_name.h"
#include "core/report/report_file_open.h"
#include "core/report/report_name_check.h"
#include "core/report/selection_prompts.h"

namespace report {
namespace {

// Offsets count from the dialog's position and follow the question texts. The destination question
// has 42 characters, so its answer sits at 43 after one blank. The name fills columns 17 to 56,
// leaving 57 free before the questions at 58. Changing a text or kFileNameWidth means reworking
// these numbers.
constexpr int kAnswerOffset = 43;
constexpr int kNameOffset = 17;
constexpr int kLastQuestionOffset = 58;
constexpr int kFormFeedAnswer = 76;
constexpr int kDisplayAnswer = 74;
constexpr int kHeadingsAnswer = 75;
constexpr int kPageModeAnswer = 35;
constexpr int kClearedPathWidth = 20;

enum class Step {
  kDestination,
  kFileName,
  kFileNameAgain,
  kFormFeed,
  kDisplay,
  kHeadings,
  kPageMode
};

std::string blanks(int count) {
  return std::string(static_cast<size_t>(count), ' ');
}

// One of the dialog's Y/N or letter questions; back and escape are handed to the caller.
LetterAnswer askAnswer(console::Frame& frame, int promptPosition, std::string prompt, int answerPos,
                       std::string_view allowed, const std::string& current,
                       bool allowEscape = false) {
  // An empty stored answer is offered as a blank, so no character is read from an empty string.
  return askLetter(frame, {.promptPosition = promptPosition,
                           .prompt = std::move(prompt),
                           .answerPosition = answerPos,
                           .allowed = std::string(allowed),
                           .current = current.empty() ? ' ' : current[0],
                           .allowEscape = allowEscape});
}

void writeSummary(console::Frame& frame, const ReportAnswers& answers, int position) {
  const bool printing = answers.reportDestination == "P";
  const bool single = answers.pageMode == "S";
  std::string line = printing ? "PRINT " : "DISPLAY ";
  // When printing, 6 + 16 + 13 characters bring the row to column 35, where the highlighted text
  // starts. The trailing blanks wipe what the question left there.
  line += single ? "SINGLE PAGES" + blanks(40) : "CONTINUOUS PAGES" + blanks(13);
  writeAt(frame, position, line);
  if (single) return;
  if (printing) {
    frame.selectHighlight();
    frame.write(std::string(kPrepareText) + blanks(20));
    frame.selectNormal();
  } else {
    frame.write(blanks(40));
  }
}

class DestinationDialog {
 public:
  DestinationDialog(ReportSink& sink, int position)
      : sink_(sink), frame_(sink.frame()), p0_(position), answers_(sink.answers()) {}

  void run() {
    Step step = Step::kDestination;
    for (;;) {
      std::optional<Step> next = ask(step);
      // Comes before the end test so that the last answer reaches the sink too. An exception from
      // refuseName() skips it, and the sink then keeps the answers of the step before.
      sink_.setAnswers(answers_);
      if (!next) return;
      step = *next;
    }
  }

 private:
  // Asks one question; the step after it, or nothing when the dialog is over.
  std::optional<Step> ask(Step step) {
    switch (step) {
      case Step::kDestination:
        return destination();
      case Step::kFileName:
        // The 17-character label and 60 blanks cover the same 77 columns as the destination prompt
        // (42 + 35). kFileNameAgain skips this because the label is still on the row.
        writeAt(frame_, p0_, std::string(kFileNameQuestion) + blanks(60));
        return fileName();
      case Step::kFileNameAgain:
        return fileName();
      case Step::kFormFeed:
        return yesNo(std::string(kFormFeedQuestion), kFormFeedAnswer, answers_.formFeeds,
                     Step::kFileNameAgain, Step::kDisplay);
      case Step::kDisplay:
        return yesNo(std::string(kDisplayQuestion) + blanks(5), kDisplayAnswer,
                     answers_.displayWhilePrinting, Step::kFormFeed, Step::kHeadings);
      case Step::kHeadings:
        return yesNo(std::string(kHeadingsQuestion) + blanks(4), kHeadingsAnswer,
                     answers_.printHeadings, Step::kDisplay, std::nullopt);
      case Step::kPageMode:
        return pageMode();
    }
    return std::nullopt;
  }

  std::optional<Step> destination() {
    const std::string prompt = std::string(kDestinationQuestion) + blanks(35);
    for (;;) {
      const LetterAnswer answer = askAnswer(frame_, p0_, prompt, p0_ + kAnswerOffset, "DPS",
                                            answers_.reportDestination, true);
      if (answer.escape) return std::nullopt;
      // No question comes before this one, so a move back just asks it again.
      if (answer.back) continue;
      answers_.reportDestination = std::string(1, answer.letter);
      if (answer.letter == 'S') return Step::kFileName;
      chooseScreenOrPrinter();
      return Step::kPageMode;
    }
  }

  void chooseScreenOrPrinter() {
    const bool screen = answers_.reportDestination == "D";
    answers_.displayWhilePrinting = screen;
    // The page mode gets a new default only when the choice differs from the last screen or
    // printer choice; otherwise the mode answered earlier is offered again.
    if (answers_.reportDestination != answers_.previousDestination) {
      answers_.pageMode = screen ? "S" : "C";
      answers_.previousDestination = answers_.reportDestination;
    }
    // The headings and form-feed questions are put for a file alone, so the other destinations get
    // fixed values here.
    answers_.printHeadings = true;
    answers_.formFeeds = false;
  }

  // Takes the name, normalizes it and redraws the field with the result before any check, so the
  // user sees the name that is tested. Moving back leaves the stored name as it was.
  std::optional<Step> fileName() {
    console::EditRequest request;
    request.position = p0_ + kNameOffset;
    request.type = std::string(console::kTypeAlpha);
    request.width = kFileNameWidth;
    request.value = answers_.reportFileName;
    const console::EditResult result = console::editField(frame_, request);
    if (result.ending == console::EditEnding::EndLeftPastStart) return Step::kDestination;
    answers_.reportFileName = typedReportFileName(result.text);
    request.value = answers_.reportFileName;
    console::showField(frame_, request);
    answers_.pageMode = "C";
    // A name with its own drive or directory stands alone: C:\OUT.TXT gets no prefix, while
    // OUT.TXT is placed under the data path.
    const bool ownPath = answers_.reportFileName.find_first_of("\\:/") != std::string::npos;
    answers_.filePrefix = ownPath ? "" : frame_.handover().dataPath();
    const std::string path = reportFilePath(answers_.filePrefix, answers_.reportFileName);
    // Checked before the file-name check, whose open would create the name it refuses.
    if (namesSuiteFile(path, suiteDirectories(frame_.handover()))) {
      return refuseName(kSuiteFileText, path, EACCES, "a file of the suite");
    }
    // The empty name is tested first; otherwise the prefix alone would be opened as a file.
    if (answers_.reportFileName.empty() || !reportFileUsable(path)) {
      return refuseName(kInvalidPathText, path, 0, "");
    }
    writeAt(frame_, kInvalidPathPosition, blanks(clearedWidth_));
    clearedWidth_ = kClearedPathWidth;
    return Step::kFormFeed;
  }

  // Shows message and asks for the name again; without anybody at the screen the next answer
  // would be taken as the name, so the run ends with the reason (err and why, or what opening
  // the file answers) instead.
  Step refuseName(std::string_view message, const std::string& path, int err, std::string why) {
    if (frame_.console().unattended()) {
      // An err of 0 means the reason is not known yet, so the file is opened once more to get its
      // negative errno. Should it open this time, EACCES is given.
      if (err == 0) {
        const int fd = answers_.reportFileName.empty() ? -ENOENT : openReportFile(path, false);
        if (fd >= 0) ::close(fd);
        err = fd < 0 ? -fd : EACCES;
        why = records::describeOpenError(err);
      }
      const int number = records::errorNumberFromErrno(err);
      const std::string what = "report file " + path + ": " + why;
      records::errorSink().ioFailure(
          records::isDeviceError(number) ? records::kErrDeviceIo : number, kLocationOpenFile, what);
      throw records::IoError(number, kLocationOpenFile, what);
    }
    frame_.positionCursor(kInvalidPathPosition);
    frame_.selectHighlight();
    frame_.write(message);
    frame_.selectNormal();
    // Keeps the widest refusal shown since the last wipe: a 17-character text leaves the width at
    // 20, one of 30 would raise it to 30.
    clearedWidth_ = std::max(clearedWidth_, static_cast<int>(message.size()));
    return Step::kFileNameAgain;
  }

  // answer refers to a field of answers_ and stays untouched on a move back. An empty next ends
  // the dialog, as after the headings question.
  std::optional<Step> yesNo(std::string prompt, int answerOffset, bool& answer, Step back,
                            std::optional<Step> next) {
    const LetterAnswer typed = askAnswer(frame_, p0_ + kLastQuestionOffset, std::move(prompt),
                                         p0_ + answerOffset, "YN", answer ? "Y" : "N");
    if (typed.back) return back;
    answer = typed.letter == 'Y';
    return next;
  }

  std::optional<Step> pageMode() {
    const LetterAnswer typed = askAnswer(frame_, p0_, std::string(kPageModeQuestion) + blanks(35),
                                         p0_ + kPageModeAnswer, "CS", answers_.pageMode);
    if (typed.back) return Step::kDestination;
    answers_.pageMode = std::string(1, typed.letter);
    writeSummary(frame_, answers_, p0_);
    return std::nullopt;
  }

  ReportSink& sink_;
  console::Frame& frame_;
  int p0_;
  ReportAnswers answers_;
  int clearedWidth_ = kClearedPathWidth;  // what the blanks over a refusal must cover
};

}  // namespace

// Looks at no more than kFileNameWidth characters, so a leading blank gives an empty name, which
// fileName() refuses. Through the unsigned cast, bytes over 127 also count as above 96; 'a' (97)
// becomes 'A' (65).
std::string typedReportFileName(std::string_view typed) {
  std::string name;
  for (char c : typed.substr(0, kFileNameWidth)) {
    if (c == ' ') break;
    name += static_cast<unsigned char>(c) > 96 ? static_cast<char>(c - 32) : c;
  }
  return name;
}

bool reportFileUsable(const std::string& path) {
  const int fd = openReportFile(path, false);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void chooseReportDestination(ReportSink& sink, int position) {
  sink.frame().escapeRequested = 0;  // left from a report stopped before: not this dialog's
  DestinationDialog(sink, position).run();
}

}  // namespace report
