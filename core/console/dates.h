// The date forms of the suite (entry MMDDYY, display MM/DD/YY, sorting YYMMDD), the century
// window of the two-digit year, and the two ways a user enters a date: the date field of the
// entry screens (type "M") and the date prompt of the report programs.
#pragma once

#include <string>
#include <string_view>

#include "core/console/field_editor.h"
#include "core/console/frame.h"

namespace console {

inline constexpr std::string_view kDatePlaceholder = "MMDDYY";
// The sorting-form date that stands for an open upper limit (31 December 2069).
inline constexpr std::string_view kOpenUpperBound = "691231";
inline constexpr std::string_view kInvalidDateText = "INVALID DATE";
inline constexpr int kInvalidDatePosition = 2330;
inline constexpr int kInvalidDateClearWidth = 30;

// A date as its three two-character texts.
struct DateParts {
  std::string mm;
  std::string dd;
  std::string yy;
};

// Characters 1-2, 3-4 and 5-6 of an entry-form date (missing characters read as blanks).
DateParts splitDate(std::string_view mmddyy);
// MM/DD/YY of an entry-form date.
std::string displayDate(std::string_view mmddyy);
// YYMMDD of an entry-form date.
std::string sortingDate(std::string_view mmddyy);
// The four-digit year of a two-digit year: 2000 + YY below 70, else 1900 + YY.
int fullYear(int twoDigitYear);
// The largest day of a month with February at 29: 31; 30 for months 4, 6, 9 and 11.
int largestDay(int month);

// Writes MM, DD and YY in highlight at position, +3 and +6 with "/" between in normal, then
// selects normal.
void showDate(Frame& frame, int position, const DateParts& date);

// The date field of an entry screen: request.value is the date in entry form (empty = the
// placeholder MMDDYY), request's escape and navigation options apply to the month. Refuses an
// impossible date (a part left with a placeholder letter included) with "INVALID DATE" at 2330,
// whichever way the date was reached. Returns the entry form in text and the ending;
// after EndLeftPastStart, EndEscape, EndAdvance or EndBackUp the value is the one given.
// With displayOnly the date is only written.
EditResult editDateField(Frame& frame, EditRequest& request, bool displayOnly = false);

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
