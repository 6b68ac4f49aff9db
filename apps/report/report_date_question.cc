/*
 * Starts the report date from the frame's today date and lets the user edit it, keeping the parts
 * for the editor and the text for printing in one ReportDate.
 */
#include "apps/report/report_date_question.h"

#include "core/report/selection_prompts.h"

namespace clientreport {
namespace {

constexpr std::string_view kReportDatePrompt = "REPORT DATE:";
constexpr int kDestinationRest = 435;
constexpr int kDestinationRestBlanks = 25;

}  // namespace

ReportDate initialReportDate(const console::Frame& frame) {
  ReportDate start;
  start.date = console::splitDate(frame.handover().todayDate());
  start.text = console::displayDate(frame.handover().todayDate());
  return start;
}

bool askReportDate(report::ReportSink& sink, int position, ReportDate& reportDate) {
  console::Frame& frame = sink.frame();
  report::writeAt(frame, position, kReportDatePrompt);
  // The prompt has 12 characters, so the answer starts at position + 13.
  const console::ReportDateResult result = console::editReportDate(
      frame, position + static_cast<int>(kReportDatePrompt.size()) + 1, reportDate.date);
  // Leaving backwards keeps the earlier text and leaves the destination row as it is.
  if (result.ending == console::EditEnding::EndLeftPastStart) return false;
  reportDate.text = result.display;
  if (sink.answers().reportDestination != "S") {
    report::writeAt(frame, kDestinationRest, std::string(kDestinationRestBlanks, ' '));
  }
  return true;
}

}  // namespace clientreport
