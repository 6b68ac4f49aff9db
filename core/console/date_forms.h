// The date forms of the suite: the entry form MMDDYY, the display form MM/DD/YY and the sorting
// form YYMMDD, the century window of the two-digit year, and a date shown on the screen. Text
// and arithmetic only: the editors of dates build on these.
#pragma once

#include <string>
#include <string_view>

#include "core/console/frame.h"

namespace console {

inline constexpr std::string_view kDatePlaceholder = "MMDDYY";
// The sorting-form date that stands for an open upper limit (31 December 2069).
inline constexpr std::string_view kOpenUpperBound = "691231";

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

}  // namespace console
