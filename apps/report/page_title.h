// The first two lines of every page of the reports: "DATE: " and the report date at column 1,
// the report title centred and "PAGE:" with the page number ending at the right margin; then
// the firm's name centred.
#pragma once

#include <string>
#include <string_view>

#include "core/report/report_sink.h"

namespace clientreport {

// The column (from 1) that centres a text of length between column 1 and the right margin:
// (right margin - length) / 2, rounded.
int centredColumn(int rightMargin, size_t length);

// Writes and ends the two lines, the page number as the sink counts it.
void writePageTitle(report::ReportSink& sink, std::string_view reportDate, std::string_view title,
                    std::string_view firmName);

}  // namespace clientreport
