#include "core/report/report_sink.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/report/report_channel.h"
#include "core/report/report_file_name.h"

namespace report {
namespace {

constexpr int kEraseWidth = 35;

constexpr size_t kNumberRoom = 48;
constexpr double kLargestNumber = 9e18;

// The digit pairs 00 to 99.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// magnitude / 10^d with exactly d decimals, a minus sign before the first digit and 0 for a
// whole part of 0, written to end at end; returns where it begins.
char* numberText(char* end, uint64_t magnitude, bool negative, int d) {
  char* p = end;
  for (int i = 0; i < d; ++i) {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (d > 0) *--p = '.';
  while (magnitude >= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (magnitude % 100)], 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * magnitude], 2);
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
  if (negative) *--p = '-';
  return p;
}

}  // namespace

ReportSink::ReportSink(console::Frame& frame) : frame_(frame) {
  answers_.reportFileName = frame.defaultReportFile();
  setAnswers(answers_);
}

ReportSink::~ReportSink() = default;

void ReportSink::setAnswers(const ReportAnswers& answers) {
  answers_ = answers;
  frame_.reportDestination = answers_.reportDestination;
  frame_.displayWhilePrinting = answers_.displayWhilePrinting ? "Y" : "N";
  settle();
}

void ReportSink::settle() {
  toChannel_ = channel_ && answers_.reportDestination != "D";
  toScreen_ = displayed();
  margin_ = pagedLikePrinter() ? frame_.handover().printerLeftMargin() : 0;
}

bool ReportSink::pagedLikePrinter() const {
  return answers_.reportDestination == "P" ||
         (answers_.reportDestination == "S" && answers_.formFeeds);
}

void ReportSink::startGroup() {
  pageNumber_ = 0;
  lineCount_ = pageLength_ + 1;
}

std::string ReportSink::outputPath() const {
  return reportFilePath(answers_.filePrefix, answers_.reportFileName);
}

void ReportSink::openReportOutput() {
  channelColumn_ = 1;
  if (toChannel()) {
    channel_ = std::make_unique<ReportChannel>();
    if (answers_.reportDestination == "S") {
      channel_->openFile(outputPath());
    } else {
      channel_->openPrinter(frame_.handover().printerDevice());
    }
  }
  settle();
}

void ReportSink::closeReportOutput() {
  if (!channel_) return;
  channel_->close();
  channel_.reset();
  settle();
}

void ReportSink::writeNumber(int column, double value, double format) {
  int width = static_cast<int>(format);
  const int decimals = static_cast<int>(format * 10 + 0.5) - 10 * width;
  // Beyond what any amount can hold (and for a value that is no number) the limit is printed.
  double rounded = value + 0.5;
  if (!(rounded >= -kLargestNumber)) rounded = -kLargestNumber;
  if (!(rounded <= kLargestNumber)) rounded = kLargestNumber;
  int64_t v = static_cast<int64_t>(rounded);
  if (rounded < static_cast<double>(v)) --v;  // the whole part of v + 0.5, below 0 as well
  const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char room[kNumberRoom];
  char* end = room + kNumberRoom;
  const char* begin = numberText(end, magnitude, v < 0, decimals);
  const int needed = static_cast<int>(end - begin);
  if (needed >= width) {
    endLine();
    column += width - needed;
    width = needed;
  }
  if (column < 1) column = 1;
  place(column + margin_, static_cast<size_t>(width - needed),
        std::string_view(begin, static_cast<size_t>(needed)));
}

int ReportSink::screenColumn() {
  console::Console& console = frame_.console();
  if (console.cursorRow() != screenRow_ || console.cursorColumn() != screenCursorColumn_) {
    screenColumn_ = console.cursorColumn();
  }
  return screenColumn_;
}

void ReportSink::noteScreenCursor() {
  screenRow_ = frame_.console().cursorRow();
  screenCursorColumn_ = frame_.console().cursorColumn();
}

void ReportSink::placeOnScreen(int column, size_t blanks, std::string_view text) {
  int current = screenColumn();
  if (current > column) {
    frame_.newLine();
    current = 1;
  }
  frame_.write(std::string(static_cast<size_t>(column - current) + blanks, ' '));
  frame_.writeStored(text);
  screenColumn_ = column + static_cast<int>(blanks + text.size());
  noteScreenCursor();
}

void ReportSink::writeWithoutControls(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  channel_->write(shown);
}

void ReportSink::endScreenLine() {
  // A line that filled its last screen row exactly has already moved the cursor to the next.
  const bool wrapped = screenColumn() > 1 && (screenColumn_ - 1) % console::kColumns == 0 &&
                       frame_.console().cursorColumn() == 1;
  if (!wrapped) frame_.newLine();
  screenColumn_ = 1;
  noteScreenCursor();
}

void ReportSink::sendControl(std::string_view text) {
  if (toChannel_) channel_->write(text);
  if (toScreen_) endScreenLine();
}

void ReportSink::checkReportEscape() {
  frame_.escapeRequested = 0;
  while (std::optional<console::Key> key = frame_.console().pollKey()) {
    if (key->code == frame_.handover().keyEscape()) {
      if (channel_) channel_->flush();
      frame_.waitForAnyKey();
      return;
    }
  }
}

void ReportSink::startPage(bool restartNumbering) {
  checkReportEscape();
  if (frame_.escapeRequested) return;
  if (headingsOff()) {
    ++pageNumber_;
    lineCount_ = 0;
    return;
  }
  const bool printing = answers_.reportDestination == "P";
  if (pageNumber_ > 0 && pagedLikePrinter()) sendControl(std::string(1, console::kFormFeed));
  if (restartNumbering) pageNumber_ = 0;
  if (answers_.pageMode == "S") {
    if (channel_) channel_->flush();
    if (answers_.displayWhilePrinting) {
      // A text the report wrote meanwhile ("...SEARCHING FILE...") keeps its line to itself.
      if (frame_.console().cursorColumn() != 1) frame_.newLine();
      frame_.selectHighlight();
      frame_.write(kAnyKeyText);
      frame_.selectNormal();
    } else {
      frame_.positionCursor(kNewPagePosition);
      frame_.selectHighlight();
      frame_.write(kNewPageText);
      frame_.selectNormal();
    }
    frame_.waitForAnyKey();
    if (printing) {
      frame_.positionCursor(kNewPagePosition);
      frame_.write(std::string(kEraseWidth, ' '));
    }
    if (frame_.escapeRequested) return;
  }
  if (pagedLikePrinter()) {
    const std::string wide = frame_.handover().printerWideCodes();
    const std::string codes =
        !wide.empty() && rightMargin_ > 80 ? wide : frame_.handover().printerNormalCodes();
    if (!codes.empty()) sendControl(codes);
  }
  if (displayed()) endScreenLine();
  if (printing) {
    frame_.positionCursor(kReadyToPrintPosition);
    frame_.selectHighlight();
    frame_.write(console::kReadyToPrintText);
    frame_.selectNormal();
    frame_.newLine();
  }
  if (pagedLikePrinter()) {
    for (int i = 0; i < frame_.handover().printerTopLines(); ++i) endLine();
  }
  ++pageNumber_;
  lineCount_ = 0;
  if (printing && channel_) channel_->flush();
}

void ReportSink::ejectPage() {
  if (pageNumber_ > 0 && pagedLikePrinter() && !headingsOff()) {
    sendControl(std::string(1, console::kFormFeed) + frame_.handover().printerNormalCodes());
    if (answers_.reportDestination == "P" && channel_) channel_->flush();
  }
}

void ReportSink::finishReport() {
  if (frame_.escapeRequested) {
    frame_.clearScreen();
    return;
  }
  if (answers_.reportDestination != "P" && answers_.displayWhilePrinting) {
    frame_.selectHighlight();
    endScreenLine();
    frame_.write(kAnyKeyText);
    frame_.selectNormal();
  }
  frame_.waitForAnyKey();
  if (frame_.escapeRequested) frame_.returnToMenu();
  frame_.clearScreen();
}

}  // namespace report
