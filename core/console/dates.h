// The two ways a user enters a date: the date field of the entry screens (type "M", an editor
// field type, declared with the editor) and the date prompt of the report programs.
#pragma once

#include <string>
#include <string_view>

#include "core/console/date_forms.h"
#include "core/console/field_editor.h"
#include "core/console/frame.h"

namespace console {

inline constexpr std::string_view kInvalidDateText = "INVALID DATE";
inline constexpr int kInvalidDatePosition = 2330;
inline constexpr int kInvalidDateClearWidth = 30;

// What the date prompt of the report programs returns.
struct ReportDateResult {
  std::string display;  // MM/DD/YY
  EditEnding ending;    // the month's ending when it left the prompt early, else the year's
};

// The date prompt of the report programs at position, starting with date and updating it.
// Refusals are the bell only; 29 February of a year that is no leap year becomes the 28th and
// the prompt starts again. A date taken by Enter on the month is tested whole.
ReportDateResult editReportDate(Frame& frame, int position, DateParts& date,
                                bool allowEscape = false);

}  // namespace console
