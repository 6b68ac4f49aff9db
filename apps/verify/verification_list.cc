/*
 * Turns the station's fee and cost verification lists into finished text lines, closes the record
 * files, then shows, prints or saves those lines and offers to clear the lists. Output works from
 * the lines in memory, and clearLists reopens each list by the name kept beside them. Escape at
 * the destination question leads to the menu, while escape during the output only cuts the listing
 * short.
 */
#include "apps/verify/verification_list.h"

#include <string>
#include <vector>

#include "apps/verify/verification_report.h"
#include "core/console/prompt_line.h"
#include "core/console/title_box.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/verification_file.h"
#include "core/report/destination_dialog.h"
#include "core/report/report_sink.h"

namespace verify {
namespace {

constexpr int kCountsLine = 400;
constexpr int kDestinationLine = 600;
constexpr int kDonePosition = 1000;
constexpr int kScreenPageLines = 20;
constexpr int kPrinterPageLines = 56;
constexpr int kReportWidth = 80;

// One station list that holds entries, with its lines.
struct StationList {
  records::TransactionKind kind;
  std::string name;
  // The first line is the title with the number of entries. drawStart takes it with front(), so
  // this vector must not be empty.
  std::vector<std::string> lines;
};

std::vector<StationList> readLists(console::Frame& frame) {
  std::vector<StationList> lists;
  records::ClientFiles clients;
  bool clientsOpen = false;
  for (auto kind : {records::TransactionKind::kFee, records::TransactionKind::kCost}) {
    const std::string name =
        records::verificationFileName(frame.handover().dataPath(), kind, frame.stationSuffix());
    if (!records::fileExists(name)) continue;
    records::RecordFile list;
    list.open(name, records::kVerificationRecordLength);
    // A list without entries is left out, so an empty result means that there is nothing to
    // verify, which runVerificationList relies on.
    if (records::verifyCount(list) == 0) continue;
    // The client files are opened once, at the first list that has entries, and shared by the
    // second.
    if (!clientsOpen) clients.open(frame.handover().dataPath());
    clientsOpen = true;
    records::TransactionFiles files;
    files.open(frame.handover().dataPath(), kind);
    lists.push_back({kind, name, listLines(frame, kind, list, files, clients)});
  }
  return lists;
}

void waitOnRow22(console::Frame& frame) {
  frame.positionCursor(console::kMessagePosition);
  frame.selectHighlight();
  frame.write(kAnyKey);
  frame.selectNormal();
  frame.waitForAnyKey();
}

// The lists through the report output: on the screen, the printer or into a file, a page at a
// time; the escape key stops them.
void printLists(report::ReportSink& sink, const std::vector<StationList>& lists) {
  console::Frame& frame = sink.frame();
  sink.setPageLength(sink.pagedLikePrinter() ? kPrinterPageLines : kScreenPageLines);
  sink.setRightMargin(kReportWidth);
  sink.openReportOutput();
  if (sink.displayed()) frame.clearScreen();
  sink.startGroup();
  for (const StationList& list : lists) {
    // A copy, so that the blank line parting one list from the next does not get into the stored
    // lines.
    std::vector<std::string> lines = list.lines;
    lines.emplace_back();
    for (const std::string& line : lines) {
      sink.checkReportEscape();
      // The flag is tested before startPage, so that a stopped listing begins no new page, and
      // again after it, so that an escape taken at the page break lets no further line out.
      if (!frame.escapeRequested && sink.pageFull(1)) sink.startPage();
      if (frame.escapeRequested) break;
      sink.writeText(1, line);
      sink.endLine();
    }
    if (frame.escapeRequested) break;
  }
  // A stopped listing skips the eject, but the output is closed and finished either way.
  if (!frame.escapeRequested) sink.ejectPage();
  sink.closeReportOutput();
  sink.finishReport();
}

void showWhereItWent(report::ReportSink& sink) {
  console::Frame& frame = sink.frame();
  const std::string& destination = sink.answers().reportDestination;
  if (destination == "D") return;
  frame.positionCursor(kDonePosition);
  frame.selectNormal();
  frame.write(destination == "P" ? std::string(kPrinted)
                                 : std::string(kSaved) + sink.outputPath() + "...");
}

// Only record 1, which holds the count, is rewritten; the old entry records stay in the file
// behind a count of 0.
void clearLists(const std::vector<StationList>& lists) {
  for (const StationList& list : lists) {
    records::RecordFile file;
    file.open(list.name, records::kVerificationRecordLength);
    file.read(1);
    // Blanking has to come before storeNumber, or it would wipe out the count just stored.
    records::blankFill(file.buffer());
    records::storeNumber(file.buffer(), records::kVerifyCountOffset, records::kVerifyCountWidth, 0);
    file.write(1);
    file.close();
  }
}

void drawStart(console::Frame& frame, const std::vector<StationList>& lists) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kTitle);
  frame.positionCursor(kCountsLine);
  frame.selectNormal();
  for (const StationList& list : lists) frame.write(list.lines.front() + "   ");
}

}  // namespace

void runVerificationList(console::Frame& frame) {
  const std::vector<StationList> lists = readLists(frame);
  records::RecordFile::closeAll();
  drawStart(frame, lists);
  if (lists.empty()) {
    frame.positionCursor(kCountsLine);
    frame.write(kEmptyText);
    waitOnRow22(frame);
    frame.returnToMenu();
  }
  report::ReportSink sink(frame);
  report::chooseReportDestination(sink, kDestinationLine);
  if (frame.escapeRequested) frame.returnToMenu();
  printLists(sink, lists);
  // The escape is remembered and then cleared, so that the clear question starts without it
  // pending; the copy keeps showWhereItWent from announcing a listing that was cut short.
  const bool stopped = frame.escapeRequested;
  frame.escapeRequested = 0;
  drawStart(frame, lists);
  if (!stopped) showWhereItWent(sink);
  // Asked after a stopped listing too; the default N leaves the lists as they are.
  if (console::askLetter(frame, console::kQuestionPosition, kClearQuestion, "YN", 'N', false) ==
      'Y') {
    clearLists(lists);
  }
  frame.returnToMenu();
}

}  // namespace verify
