/*
 * Sends a report's text, numbers and line ends to a channel (printer or file), the screen, or
 * both. settle runs after the answers change and after the channel opens or closes; it sets the
 * flags and margin that the write methods go by. Channel and screen each keep their own current
 * column, and a piece that lies behind it starts a new line there. Callers set the answers before
 * opening the output and look at escapeRequested after startPage.
 */
#include "core/report/report_sink.h"

#include <algorithm>

#include "core/report/report_channel.h"
#include "core/report/report_file_name.h"

namespace report {
namespace {

// Covers the 32 characters of kNewPageText, which startPage blanks out after the pause; a longer
// text needs more.
constexpr int kEraseWidth = 35;

constexpr size_t kNumberRoom = 48;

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

// toChannel_ implies an open channel_, which the write methods then use without a check, so this
// must run again whenever channel_ is set or reset.
void ReportSink::settle() {
  toChannel_ = channel_ && answers_.reportDestination != "D";
  toScreen_ = displayed();
  // A margin below 0 would put text before column 1 (and ask for blanks without end): none.
  margin_ = pagedLikePrinter() ? std::max(0, frame_.handover().printerLeftMargin()) : 0;
}

bool ReportSink::pagedLikePrinter() const {
  return answers_.reportDestination == "P" ||
         (answers_.reportDestination == "S" && answers_.formFeeds);
}

void ReportSink::startGroup() {
  pageNumber_ = 0;
  // pageFull is now true even for 0 lines: with pageLength_ 56, 57 + 0 > 56. Set the page length
  // first, since a larger one set later could undo this.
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

void ReportSink::writeNumberElsewhere(int column, const NumberText& number) {
  const int needed = numberLength(number);
  int width = number.width;
  if (needed >= width) {
    endLine();
    // The number grows to the left so that its right end stays put: 10 characters in a field of 8
    // at column 70 start at 68 and still end at 77.
    column += width - needed;
    width = needed;
  }
  if (column < 1) column = 1;
  column += margin_;
  const size_t blanks = static_cast<size_t>(width - needed);
  const size_t length = static_cast<size_t>(needed);
  char room[kNumberRoom];
  putNumber(room + kNumberRoom, number);
  const std::string_view text(room + kNumberRoom - length, length);
  if (toChannel_) placeOnChannel(column, blanks, text);
  if (toScreen_) placeOnScreen(column, blanks, text);
}

// The remembered column counts on past the screen's width when a line wraps, so it holds only
// while the cursor is where noteScreenCursor left it; otherwise the cursor's own column is taken.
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

void ReportSink::placeLarge(int column, size_t blanks, std::string_view text) {
  if (channelColumn_ > column) {
    channel_->write("\r\n");
    channelColumn_ = 1;
  }
  channel_->writeBlanks(static_cast<size_t>(column - channelColumn_) + blanks);
  if (channel_->obeysControls()) {
    std::string shown(text);
    blankControlBytes(shown.data(), shown.size());
    channel_->write(shown);
  } else {
    channel_->write(text);
  }
  channelColumn_ = column + static_cast<int>(blanks + text.size());
}

// screenColumn() must be called first, as it may refresh the screenColumn_ that the next test
// reads. A line of exactly kColumns characters leaves it at kColumns + 1, so the remainder is 0.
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

// Keys typed before the escape key are read and dropped. Buffered output is flushed before the
// pause, so the channel does not hold it back while the user waits.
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
  // Must come before the restart below, which zeroes pageNumber_; a group's first page still has
  // number 0 here and gets no form feed.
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
  // Reset after the top margin, whose endLine calls raised lineCount_, so those lines do not count
  // against pageLength_.
  lineCount_ = 0;
  if (printing && channel_) channel_->flush();
}

// pageNumber_ is kept, so call startGroup before the next startPage, or that one sends a second
// form feed.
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
  // escapeRequested was 0 on entry to get this far, so a value now comes from this wait.
  if (frame_.escapeRequested) frame_.returnToMenu();
  frame_.clearScreen();
}

}  // namespace report
