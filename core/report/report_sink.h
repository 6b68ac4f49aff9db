// The one output layer of every report: the answers of the destination dialog (screen, printer
// or text file, and how the report is paged), the output channel, and the operations a report
// prints with: text and numbers at columns of the current line, line ends, printer control
// texts, page breaks with their form feeds, printer codes, top margin and single-page pause, the
// escape pause, and the end-of-report wait. One sink lives for the whole run, so that every
// answer of the dialog is the default of the next report of the same run.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/console/frame.h"
#include "core/report/byte_fill.h"
#include "core/report/number_text.h"
#include "core/report/report_channel.h"

namespace report {

inline constexpr std::string_view kAnyKeyText = "DEPRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view kNewPageText = "INSERT A NEW PAGE IN THE PRINTER";
inline constexpr int kNewPagePosition = 2000;
inline constexpr int kReadyToPrintPosition = 1830;

// Location numbers of the report output, as the error trap shows them.
inline constexpr int kLocationOpenFile = 2401;
inline constexpr int kLocationWriteFile = 2402;
inline constexpr int kLocationOpenPrinter = 2403;
inline constexpr int kLocationWritePrinter = 2404;
inline constexpr int kLocationClosePrinter = 2405;

// The answers of the destination dialog; every one-letter answer is upper case.
struct ReportAnswers {
  std::string reportDestination = "D";  // "D" screen, "P" printer, "S" text file
  std::string pageMode = "C";           // "C" continuous, "S" single pages (pause between)
  bool formFeeds = true;                // "S" only: the file is paged as the printer is
  bool displayWhilePrinting = false;    // the output is shown on the screen as well
  bool printHeadings = true;            // false: no page headings and no page breaks
  std::string reportFileName;           // for "S", at most 40 characters
  std::string filePrefix;               // dataPath, or empty when the name holds \ : or /
  std::string previousDestination;      // "D" or "P" of the last dialog; drives pageMode
};

class ReportSink {
 public:
  // The start values of a run: reportFileName is the frame's default report file; the frame's
  // report state (consulted by waitForAnyKey and the error trap) follows the answers.
  explicit ReportSink(console::Frame& frame);
  // Closes an open channel without reporting failures (the run is ending); a file keeps what
  // was written to it.
  ~ReportSink();
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;

  console::Frame& frame() { return frame_; }
  const ReportAnswers& answers() const { return answers_; }
  // Takes new answers and hands the destination and display answers to the frame.
  void setAnswers(const ReportAnswers& answers);

  // "P", or "S" with form feeds: margins, printer codes, form feeds and the top margin apply.
  bool pagedLikePrinter() const;
  bool displayed() const { return answers_.displayWhilePrinting; }
  bool headingsOff() const { return !answers_.printHeadings; }

  // Lines ended on the current page; startPage sets it to 0, endLine adds 1.
  int lineCount() const { return lineCount_; }
  void setLineCount(int lines) { lineCount_ = lines; }
  int pageNumber() const { return pageNumber_; }
  void setPageNumber(int page) { pageNumber_ = page; }
  // Lines per page and report width, set by the report after the dialog.
  int pageLength() const { return pageLength_; }
  void setPageLength(int lines) { pageLength_ = lines; }
  int rightMargin() const { return rightMargin_; }
  void setRightMargin(int columns) { rightMargin_ = columns; }
  // A new group of pages: pageNumber 0 and lineCount past the page, so its first line starts a
  // page.
  void startGroup();
  // True when lines more would not fit on the current page (lineCount + lines > pageLength).
  bool pageFull(int lines) const { return lineCount_ + lines > pageLength_; }

  // The file of destination "S" as this machine names it: prefix + name, DOS forms mapped and
  // an existing file found whatever the case of its directories and name.
  std::string outputPath() const;

  // Opens the channel: "S" creates (or replaces) the file, "P" opens printerDevice, "D" nothing.
  // Failures go to the error trap: a printer is a device (shown, retried after a key).
  void openReportOutput();
  // Sends what is still buffered and closes the channel (a printer command is waited for).
  void closeReportOutput();

  // Text at column (from 1) of the current line; the line is not ended.
  [[gnu::always_inline]] void writeText(int column, std::string_view text) {
    place((column < 1 ? 1 : column) + margin_, 0, text);
  }
  // value in its smallest unit, right-aligned in a field of W characters with D decimals
  // (format W.D); a number that would fill its field goes on a line of its own below.
  // Inline, so that a format the caller names is worked out while compiling.
  [[gnu::always_inline]] void writeNumber(int column, double value, double format) {
    const NumberText number = numberText(value, format);
    if (toChannel_ && !toScreen_ && numberFits(number)) {
      // The whole field in blanks, then the digits over its right end: where the line goes on
      // does not wait for the number's length.
      char* end =
          pieceRoom((column < 1 ? 1 : column) + margin_, static_cast<size_t>(number.width), 0);
      if (end != nullptr) return putNumber(end, number);
    }
    writeNumberElsewhere(column, number);
  }
  void endLine() {
    ++lineCount_;
    if (toChannel_) {
      channel_->write("\r\n");
      channelColumn_ = 1;
    }
    if (toScreen_) endScreenLine();
  }
  // A control text (form feed, printer codes) to the printer or file as it stands.
  void sendControl(std::string_view text);
  // Reads the keys typed so far; the escape key pauses, a second one sets escapeRequested.
  void checkReportEscape();
  // The page break; afterwards, unless escapeRequested is set or headings are off, the caller
  // writes its page heading.
  void startPage(bool restartNumbering = false);
  // The end of a group of printed pages: form feed and the normal printer codes.
  void ejectPage();
  // The end-of-report wait, after the report has closed its files; the escape key there
  // returns to the menu.
  void finishReport();

 private:
  // Text at a print column (margin included), after blanks more, on the channel and on the
  // screen.
  [[gnu::always_inline]] void place(int column, size_t blanks, std::string_view text) {
    if (toChannel_) placeOnChannel(column, blanks, text);
    if (toScreen_) placeOnScreen(column, blanks, text);
  }
  // The channel's part of place: the text straight into the channel's block (control bytes as
  // blanks where the channel would act on them).
  [[gnu::always_inline]] void placeOnChannel(int column, size_t blanks, std::string_view text) {
    char* to = pieceRoom(column, blanks, text.size());
    if (to == nullptr) return placeLarge(column, blanks, text);
    copyBytes(to, text.data(), text.size());
    if (channel_->obeysControls()) blankControlBytes(to, text.size());
  }
  // Writes the line end when column lies behind the current position and the blanks up to the
  // column and blanks more straight into the channel's block, and returns where the length bytes
  // of the piece that follows them go. Null, with nothing written, when they are more than the
  // channel takes at once.
  [[gnu::always_inline]] char* pieceRoom(int column, size_t blanks, size_t length) {
    const bool behind = channelColumn_ > column;
    const size_t fill = static_cast<size_t>(column - (behind ? 1 : channelColumn_)) + blanks;
    const size_t lineEnd = behind ? 2 : 0;
    const size_t size = lineEnd + fill + length;
    if (size > kChannelPiece) return nullptr;
    char* to = channel_->room();
    if (behind) std::memcpy(to, "\r\n", 2);
    to += lineEnd;
    fillBlanks(to, fill);
    channel_->taken(size);
    channelColumn_ = column + static_cast<int>(blanks + length);
    return to + fill;
  }
  // writeNumber for a number that fills its field, for the screen, and for a piece more than
  // the channel takes at once.
  void writeNumberElsewhere(int column, const NumberText& number);
  // placeOnChannel for a piece more than the channel takes at once.
  void placeLarge(int column, size_t blanks, std::string_view text);
  void placeOnScreen(int column, size_t blanks, std::string_view text);
  // Takes the answers and the printer values into the flags of the output path.
  void settle();
  void endScreenLine();
  int screenColumn();
  void noteScreenCursor();
  bool toChannel() const { return answers_.reportDestination != "D"; }

  console::Frame& frame_;
  ReportAnswers answers_;
  std::unique_ptr<ReportChannel> channel_;
  bool toChannel_ = false;  // the channel is open and the destination is not "D"
  bool toScreen_ = false;   // displayWhilePrinting
  int margin_ = 0;          // printerLeftMargin when paged like the printer, else 0
  int channelColumn_ = 1;   // print column of the next character on the channel
  int screenColumn_ = 1;    // the same on the screen, while the cursor stays where we left it
  int screenRow_ = 0;       // where the cursor was left (0 = not yet written)
  int screenCursorColumn_ = 0;
  int lineCount_ = 0;
  int pageNumber_ = 0;
  int pageLength_ = 56;
  int rightMargin_ = 80;
};

}  // namespace report
