/*
 * Runs a report program as an endless loop of title box, selections, printing, end-of-report wait
 * and the question for another report, with one sink serving all rounds. The loop ends only
 * through returnToMenu, which must not come back: after refused selections the next statements
 * would open the output and print.
 */
#include "apps/report/report_program.h"

#include "core/console/title_box.h"
#include "core/report/selection_prompts.h"

namespace clientreport {
namespace {

// Screen positions are the row times 100 plus the column, so 435 lies in row 4 and 2100 starts row
// 21.
constexpr int kTitleBox = 100;
constexpr int kTitleBoxRows = 2;
constexpr int kConfirmRow = 1800;
constexpr int kAnotherPosition = 1800;
constexpr int kDateOffset = 13;
constexpr int kDestinationRest = 435;
constexpr int kDestinationRestBlanks = 25;
constexpr int kNothingFoundPosition = 2100;

bool printAnother(console::Frame& frame, std::string_view question) {
  // The answer stands one column after the question: 25 characters at 1800 put it at 1826. Only Y
  // counts as yes.
  const report::LetterAnswer answer = report::askLetter(
      frame, {.promptPosition = kAnotherPosition,
              .prompt = std::string(question),
              .answerPosition = kAnotherPosition + static_cast<int>(question.size()) + 1,
              .allowed = "YN",
              .current = 'N',
              .allowEscape = true});
  return answer.letter == 'Y';
}

}  // namespace

void runReportProgram(console::Frame& frame, const ReportProgram& program) {
  report::ReportSink sink(frame);
  for (;;) {
    frame.clearScreen();
    console::drawTitleBox(frame, kTitleBox, kTitleBoxRows, program.screenTitle);
    if (!program.askSelections(sink)) frame.returnToMenu();
    report::writeAt(frame, kConfirmRow, std::string(console::kColumns - 1, ' '));
    sink.openReportOutput();
    const bool printed = program.printReport(sink);
    sink.closeReportOutput();
    // A report that printed nothing because the user escaped is not one that found nothing, hence
    // both tests. The message has to precede finishReport, whose wait leaves time to read it.
    if (!printed && frame.escapeRequested == 0) {
      frame.positionCursor(kNothingFoundPosition);
      frame.selectHighlight();
      frame.write("NO " + frame.handover().clientTerm() + " MATCHED THE SELECTIONS");
      frame.selectNormal();
    }
    sink.finishReport();
    if (!printAnother(frame, program.anotherQuestion)) frame.returnToMenu();
  }
}

bool askReportDate(report::ReportSink& sink, int position, console::DateParts& date,
                   std::string& display) {
  console::Frame& frame = sink.frame();
  report::writeAt(frame, position, "REPORT DATE:");
  const console::ReportDateResult result =
      console::editReportDate(frame, position + kDateOffset, date);
  // Moving back leaves display with its former text and the destination row as it was.
  if (result.ending == console::EditEnding::EndLeftPastStart) return false;
  display = result.display;
  if (sink.answers().reportDestination != "S") {
    report::writeAt(frame, kDestinationRest, std::string(kDestinationRestBlanks, ' '));
  }
  return true;
}

}  // namespace clientreport
