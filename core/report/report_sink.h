// The one output layer of every report: the answers of the destination dialog (screen, printer
// or text file, and how the report is paged), the output channel, and the operations a report
// prints with: text and numbers at columns of the current line, line ends, printer control
// texts, page breaks with their form feeds, printer codes, top margin and single-page pause, the
// escape pause, and the end-of-report wait. One sink lives for the whole run, so that every
// answer of the dialog is the default of the next report of the same run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/console/frame.h"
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
  void writeText(int column, std::string_view text) {
    place((column < 1 ? 1 : column) + margin_, 0, text);
  }
  // value in its smallest unit, right-aligned in a field of W characters with D decimals
  // (format W.D); a number that would fill its field goes on a line of its own below.
  void writeNumber(int column, double value, double format);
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
  void place(int column, size_t blanks, std::string_view text) {
    if (toChannel_) {
      if (channelColumn_ > column) {
        channel_->write("\r\n");
        channelColumn_ = 1;
      }
      channel_->writeBlanks(static_cast<size_t>(column - channelColumn_) + blanks);
      if (channel_->obeysControls()) {
        writeWithoutControls(text);
      } else {
        channel_->write(text);
      }
      channelColumn_ = column + static_cast<int>(blanks + text.size());
    }
    if (toScreen_) placeOnScreen(column, blanks, text);
  }
  void placeOnScreen(int column, size_t blanks, std::string_view text);
  // text to the channel with each control byte (below 32, and 127) as a blank.
  void writeWithoutControls(std::string_view text);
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
