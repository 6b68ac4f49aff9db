#include "apps/wipd/wip_program.h"

#include "apps/wipd/selection_screen.h"
#include "apps/wipd/wip_report.h"
#include "core/console/title_box.h"
#include "core/report/report_sink.h"
#include "core/report/selection_prompts.h"

namespace wipd {
namespace {

constexpr int kAnotherPosition = 1800;
constexpr int kAnotherAnswer = 1833;
constexpr int kConfirmRow = 1800;

// "PRINT ANOTHER DETAIL WIP? (Y/N):", default N; false for N or the escape key.
bool printAnother(console::Frame& frame) {
  const report::LetterAnswer answer =
      report::askLetter(frame, {.promptPosition = kAnotherPosition,
                                .prompt = std::string(kAnotherQuestion),
                                .answerPosition = kAnotherAnswer,
                                .allowed = "YN",
                                .current = 'N',
                                .allowEscape = true});
  return answer.letter == 'Y';
}

}  // namespace

void runWipReport(console::Frame& frame) {
  WipOptions options = initialWipOptions(frame);
  report::ReportSink sink(frame);
  for (;;) {
    frame.clearScreen();
    console::drawTitleBox(frame, 100, 2, kScreenTitle);
    if (!askWipSelections(sink, options)) frame.returnToMenu();
    report::writeAt(frame, kConfirmRow, std::string(console::kColumns - 1, ' '));
    applyDeletedOnly(options);
    sink.openReportOutput();
    {
      WipReport report(sink, options);
      report.run();
    }
    sink.closeReportOutput();
    sink.finishReport();
    if (!printAnother(frame)) frame.returnToMenu();
  }
}

}  // namespace wipd
