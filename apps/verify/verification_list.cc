#include "apps/verify/verification_list.h"

#include <cstring>
#include <string>
#include <vector>

#include "apps/menu/prompt_line.h"
#include "apps/verify/report_channel.h"
#include "apps/verify/verification_report.h"
#include "core/console/field_editor.h"
#include "core/console/title_box.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/verification_file.h"

namespace verifylist {
namespace {

constexpr int kCountsLine = 400;
constexpr int kDestinationLine = 600;
constexpr int kFileNameWidth = 40;
constexpr int kInvalidPathPosition = 2332;
constexpr int kDonePosition = 1000;
constexpr int kScreenPageLines = 20;

// One station list that holds entries, with its lines.
struct StationList {
  records::TransactionKind kind;
  std::string name;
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
    if (records::verifyCount(list) == 0) continue;
    if (!clientsOpen) clients.open(frame.handover().dataPath());
    clientsOpen = true;
    records::TransactionFiles files;
    files.open(frame.handover().dataPath(), kind);
    lists.push_back({kind, name, listLines(frame, kind, list, files, clients)});
  }
  return lists;
}

std::string reportText(const std::vector<StationList>& lists) {
  std::string text;
  for (const StationList& list : lists) {
    for (const std::string& line : list.lines) text += line + "\r\n";
    text += "\r\n";
  }
  return text;
}

void waitOnRow22(console::Frame& frame) {
  frame.positionCursor(menu::kMessagePosition);
  frame.selectHighlight();
  frame.write(kAnyKey);
  frame.selectNormal();
  frame.waitForAnyKey();
}

// The lines on the screen, a page at a time; the escape key at a pause ends the display.
void display(console::Frame& frame, const std::vector<StationList>& lists) {
  std::vector<std::string> lines;
  for (const StationList& list : lists) {
    lines.insert(lines.end(), list.lines.begin(), list.lines.end());
    lines.emplace_back();
  }
  for (size_t first = 0; first < lines.size(); first += kScreenPageLines) {
    frame.clearScreen();
    for (size_t i = first; i < lines.size() && i < first + kScreenPageLines; ++i) {
      frame.positionCursor(static_cast<int>(i - first + 1) * 100);
      frame.write(lines[i]);
    }
    waitOnRow22(frame);
    if (frame.escapeRequested) break;
  }
  frame.escapeRequested = 0;
}

void print(console::Frame& frame, const std::string& text) {
  const PrinterTarget target = printerTarget(frame.handover().printerDevice());
  const std::string output =
      frame.handover().printerNormalCodes() + text + std::string(1, console::kFormFeed);
  frame.reportDestination = "P";
  // A printer that does not take the list is a device fault: the trap shows it and, after a
  // key, returns here to try again (or ends the run on the escape key).
  while (const int error = sendToPrinter(target, output)) {
    records::errorSink().ioFailure(
        records::kErrDeviceFault, kLocationPrinter,
        "printer " + frame.handover().printerDevice() + ": " + std::strerror(error));
  }
  frame.reportDestination.clear();
  frame.positionCursor(kDonePosition);
  frame.write(kPrinted);
}

// The file name typed: up to its first blank, in dataPath unless it names a directory itself.
std::string typedFileName(const console::Frame& frame, const std::string& typed) {
  std::string name = typed.substr(0, typed.find(' '));
  if (name.find_first_of("\\:/") == std::string::npos) {
    name = records::dataFileName(frame.handover().dataPath(), name);
  }
  return name;
}

void save(console::Frame& frame, const std::string& text) {
  menu::clearRow(frame, kDestinationLine);
  frame.positionCursor(kDestinationLine);
  frame.write(kFileQuestion);
  console::EditRequest request;
  request.position = kDestinationLine + static_cast<int>(kFileQuestion.size());
  request.width = kFileNameWidth;
  request.value = frame.defaultReportFile();
  for (;;) {
    const console::EditResult result = console::editField(frame, request);
    request.value = result.text;
    const std::string name = typedFileName(frame, result.text);
    if (!name.empty() && writeTextFile(name, text) == 0) {
      frame.positionCursor(kInvalidPathPosition);
      frame.write(std::string(20, ' '));
      frame.positionCursor(kDonePosition);
      frame.write(std::string(kSaved) + name + "...");
      return;
    }
    frame.positionCursor(kInvalidPathPosition);
    frame.selectHighlight();
    frame.write(kInvalidPath);
    frame.selectNormal();
  }
}

void clearLists(const std::vector<StationList>& lists) {
  for (const StationList& list : lists) {
    records::RecordFile file;
    file.open(list.name, records::kVerificationRecordLength);
    file.read(1);
    records::blankFill(file.buffer());
    records::storeNumber(file.buffer(), records::verification_layout::kCount,
                         records::verification_layout::kCountWidth, 0);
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
  const char destination =
      menu::askLetter(frame, kDestinationLine, kDestinationQuestion, "DPS", 'D', true);
  if (destination == 0) frame.returnToMenu();
  const std::string text = reportText(lists);
  if (destination == 'D') {
    display(frame, lists);
    drawStart(frame, lists);
  } else if (destination == 'P') {
    print(frame, text);
  } else {
    save(frame, text);
  }
  if (menu::askLetter(frame, menu::kQuestionPosition, kClearQuestion, "YN", 'N', false) == 'Y') {
    clearLists(lists);
  }
  frame.returnToMenu();
}

}  // namespace verifylist
