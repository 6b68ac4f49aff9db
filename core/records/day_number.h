// Day numbers of dates: a whole number of days from 1 January 1970 (day 0), counted with the
// suite's 365.25-day year, so that ages in days come out as the rest of the suite reckons them.
// Pure arithmetic on the date text; no console.
#pragma once

#include <array>
#include <string_view>

namespace records {

// Days before each month of a non-leap year, months 1 to 12.
inline constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                         181, 212, 243, 273, 304, 334};

// Whether the two-digit year is a leap year (divisible by 4; 00 is one).
bool isLeapYear(int twoDigitYear);

// The day number of a sorting-form date YYMMDD: the whole part of (years since 1970) * 365.25,
// plus the days before the month, plus the day - 1, plus 1 after February of a leap year.
// Years below 70 belong to the 2000s. Each pair of characters is read as a number (blanks or
// missing characters count as 0). 31 December 1972 and 1 January 1973 both give 1095.
long dayNumber(std::string_view yymmdd);

}  // namespace records
