// The page breaks of the client reports: before a line, the escape test and, when the next lines
// do not fit on the page, a new page with the report's own heading. On the screen in continuous
// mode a break inside a client does nothing; only a client's start begins a page there.
#pragma once

#include <functional>

#include "core/report/report_sink.h"

namespace clientreport {

class ReportPages {
 public:
  // heading(fromClientStart) writes the report's heading lines after a page break.
  ReportPages(report::ReportSink& sink, std::function<void(bool fromClientStart)> heading)
      : sink_(sink), heading_(std::move(heading)) {}

  // True once the user stopped the report with the escape key.
  bool stopped() const { return sink_.frame().escapeRequested != 0; }
  // Tests the escape key, then breaks the page when lines more would not fit; false when the
  // report was stopped.
  bool room(int lines);
  // room for a block of lines that belong together (a transaction and its description, a
  // heading and its first line, a recap): the block starts a page unless it fits; one longer
  // than a continued page holds breaks where it must.
  bool keep(int lines);
  // Up to lines empty lines, as many as fit: empty lines never start a page.
  bool blankLines(int lines);
  // A page break with the heading (unless headings are off or the report was stopped).
  // restartNumbering: the page numbers of a client start again at 1.
  void newPage(bool fromClientStart, bool restartNumbering = false);

 private:
  // True when lines more would break the page (not without headings, nor inside a client on the
  // screen in continuous mode).
  bool breaks(int lines) const;

  report::ReportSink& sink_;
  std::function<void(bool)> heading_;
  // The lines of the last continued page's heading (title, timekeeper, client and column heads
  // until one is printed).
  int continuedHeading_ = 10;
};

}  // namespace clientreport
