#include "core/report/report_sink.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/report/report_channel.h"
#include "core/report/report_file_name.h"

namespace report {
namespace {

constexpr int kEraseWidth = 35;

int64_t wholeRounded(double value) {
  return static_cast<int64_t>(std::floor(value + 0.5));
}

int digitCount(uint64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// v / 10^d with exactly d decimals, a minus sign before the first digit, 0 for a whole part of 0.
std::string numberText(int64_t v, int d) {
  uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  uint64_t scale = 1;
  for (int i = 0; i < d; ++i) scale *= 10;
  std::string text = v < 0 ? "-" : "";
  text += std::to_string(magnitude / scale);
  if (d > 0) {
    std::string decimals = std::to_string(magnitude % scale);
    text += '.';
    text.append(static_cast<size_t>(d) - decimals.size(), '0');
    text += decimals;
  }
  return text;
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
  frame_.displayWhilePrinting = answers_.displayWhilePrinting;
}

bool ReportSink::pagedLikePrinter() const {
  return answers_.reportDestination == "P" ||
         (answers_.reportDestination == "S" && answers_.formFeeds == "Y");
}

void ReportSink::startGroup() {
  pageNumber_ = 0;
  lineCount_ = pageLength_ + 1;
}

std::string ReportSink::outputPath() const {
  return resolvedReportPath(answers_.filePrefix + answers_.reportFileName);
}

void ReportSink::openReportOutput() {
  channelColumn_ = 1;
  if (!toChannel()) return;
  channel_ = std::make_unique<ReportChannel>();
  if (answers_.reportDestination == "S") {
    channel_->openFile(outputPath());
  } else {
    channel_->openPrinter(frame_.handover().printerDevice());
  }
}

void ReportSink::closeReportOutput() {
  if (!channel_) return;
  channel_->close();
  channel_.reset();
}

void ReportSink::writeText(int column, std::string_view text) {
  if (column < 1) column = 1;
  if (pagedLikePrinter()) column += frame_.handover().printerLeftMargin();
  place(column, text);
}

void ReportSink::writeNumber(int column, double value, double format) {
  int width = static_cast<int>(std::floor(format));
  const int decimals = static_cast<int>(std::lround(10 * format - 10 * width));
  const int64_t v = wholeRounded(value);
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  const int needed = (decimals > 0 ? decimals + 1 : 0) + digitCount(magnitude / scale) + (v < 0);
  if (needed >= width) {
    endLine();
    column += width - needed;
    width = needed;
  }
  if (column < 1) column = 1;
  if (pagedLikePrinter()) column += frame_.handover().printerLeftMargin();
  const std::string text = numberText(v, decimals);
  std::string field(static_cast<size_t>(width) - text.size(), ' ');
  field += text;
  place(column, field);
}

void ReportSink::place(int column, std::string_view text) {
  if (toChannel() && channel_) {
    if (channelColumn_ > column) {
      channel_->write("\r\n");
      channelColumn_ = 1;
    }
    static const std::string blanks(256, ' ');
    for (int gap = column - channelColumn_; gap > 0;) {
      const int part = gap < 256 ? gap : 256;
      channel_->write(std::string_view(blanks).substr(0, static_cast<size_t>(part)));
      gap -= part;
    }
    channel_->write(text);
    channelColumn_ = column + static_cast<int>(text.size());
  }
  if (displayed()) placeOnScreen(column, text);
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

void ReportSink::placeOnScreen(int column, std::string_view text) {
  int current = screenColumn();
  if (current > column) {
    frame_.newLine();
    current = 1;
  }
  if (column > current) frame_.write(std::string(static_cast<size_t>(column - current), ' '));
  frame_.write(text);
  screenColumn_ = column + static_cast<int>(text.size());
  noteScreenCursor();
}

void ReportSink::endScreenLine() {
  // A line that filled its last screen row exactly has already moved the cursor to the next.
  const bool wrapped = screenColumn() > 1 && (screenColumn_ - 1) % console::kColumns == 0 &&
                       frame_.console().cursorColumn() == 1;
  if (!wrapped) frame_.newLine();
  screenColumn_ = 1;
  noteScreenCursor();
}

void ReportSink::endLine() {
  ++lineCount_;
  if (toChannel() && channel_) {
    channel_->write("\r\n");
    channelColumn_ = 1;
  }
  if (displayed()) endScreenLine();
}

void ReportSink::sendControl(std::string_view text) {
  if (toChannel() && channel_) channel_->write(text);
  if (displayed()) endScreenLine();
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
    if (answers_.displayWhilePrinting != "N") {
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
  if (answers_.reportDestination != "P" && answers_.displayWhilePrinting != "N") {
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
