#include "core/records/day_number.h"

namespace records {

namespace {

// The number the two characters at offset start read as: leading blanks skipped, then digits up
// to the first other character; 0 when there are none.
int pairValue(std::string_view text, size_t offset) {
  int value = 0;
  bool inDigits = false;
  for (size_t i = offset; i < offset + 2 && i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' && !inDigits) continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    inDigits = true;
  }
  return value;
}

}  // namespace

bool isLeapYear(int twoDigitYear) {
  return twoDigitYear % 4 == 0;
}

long dayNumber(std::string_view yymmdd) {
  int year = pairValue(yymmdd, 0);
  int month = pairValue(yymmdd, 2);
  int day = pairValue(yymmdd, 4);
  if (year < 70) year += 100;
  if (month > 2 && isLeapYear(year)) day += 1;
  long yearsSince1970 = year - 70;
  // The whole part of yearsSince1970 * 365.25, exact in integers.
  long yearDays = yearsSince1970 * 1461 / 4;
  int monthDays = (month >= 1 && month <= 12) ? kDaysBeforeMonth[month - 1] : 0;
  return yearDays + monthDays + day - 1;
}

}  // namespace records
