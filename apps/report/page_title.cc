/*
 * Places the title texts by column, with margin and page number taken from the sink.
 */
#include "apps/report/page_title.h"

#include <cmath>

#include "core/records/number_text.h"

namespace clientreport {

int centredColumn(int rightMargin, size_t length) {
  // The cast avoids unsigned wrap-around when the text is longer than the margin. Halves round up:
  // margin 80 and length 15 give 32.5, so column 33.
  return static_cast<int>(std::floor((rightMargin - static_cast<double>(length)) / 2 + 0.5));
}

void writePageTitle(report::ReportSink& sink, std::string_view reportDate, std::string_view title,
                    std::string_view firmName) {
  const int margin = sink.rightMargin();
  sink.writeText(1, std::string("DATE: ") + std::string(reportDate));
  sink.writeText(centredColumn(margin, title.size()), title);
  const std::string page = "PAGE:" + records::numberText(sink.pageNumber());
  // Six characters at margin 80 start at column 75 and end at 80.
  sink.writeText(margin - static_cast<int>(page.size()) + 1, page);
  sink.endLine();
  sink.writeText(centredColumn(margin, firmName.size()), firmName);
  sink.endLine();
}

}  // namespace clientreport
