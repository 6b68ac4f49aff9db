/*
 * Turns the control record's two month texts into a set of month keys, then places posting dates
 * by comparing their keys with those. Both checkPostingDate and postingSlot rely on monthKey
 * rising with time, across the century too.
 */
#include "core/records/gl_fiscal_periods.h"

#include <algorithm>
#include <string>

#include "core/records/number_text.h"

namespace records::gl {
namespace {

constexpr int kMonths = 12;
constexpr int kCenturyYear = 70;  // years below it belong to the 2000s

// Wraps within 00 to 99 both ways: one year before 00 is 99, and years = -1 steps forward from 99
// to 00. The added 100 is needed because % keeps the sign of a negative value.
int previousYear(int yy, int years) {
  return ((yy - years) % 100 + 100) % 100;
}

// A month number "01" to "12" (blanks around it allowed); nothing for anything else.
std::optional<int> monthNumber(std::string_view text) {
  // For all blanks find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty text
  // that is refused below.
  const std::string_view trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
  const auto typed = [](char c) { return c == ' ' || (c >= '.' && c <= '9' && c != '/'); };
  if (trimmed.empty() || !std::all_of(trimmed.begin(), trimmed.end(), typed)) return std::nullopt;
  const int month = integerValue(trimmed);
  if (month < 1 || month > kMonths) return std::nullopt;
  return month;
}

}  // namespace

long monthKey(int mm, int yy) {
  // December 99 gives 9912 and January 00 gives 10001, so the later month has the larger key.
  return 100L * yy + mm + (yy < kCenturyYear ? 10000L : 0L);
}

MonthOfDate monthOfDate(std::string_view mmddyy) {
  const std::string date(mmddyy);
  return {integerValue(date.substr(0, 2)), integerValue(date.substr(4, 2))};
}

std::optional<FiscalPeriods> fiscalPeriods(std::string_view lastClosedMmyy,
                                           std::string_view firstMonth) {
  if (lastClosedMmyy.size() != 4) return std::nullopt;
  for (char c : lastClosedMmyy) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const std::optional<int> closed = monthNumber(lastClosedMmyy.substr(0, 2));
  const std::optional<int> first = monthNumber(firstMonth);
  if (!closed || !first) return std::nullopt;
  FiscalPeriods p;
  const int closedYear = integerValue(lastClosedMmyy.substr(2, 2));
  p.currentMonth = *closed % kMonths + 1;
  p.currentYear = *closed == kMonths ? previousYear(closedYear, -1) : closedYear;
  p.currentMonthKey = monthKey(p.currentMonth, p.currentYear);
  p.fiscalFirstMonth = *first;
  // With 1299 closed and a first month of 07, the current month is 01/00, its period is 6, and the
  // fiscal year began in 07/99 (key 9907).
  p.currentPeriod = (p.currentMonth - p.fiscalFirstMonth + kMonths) % kMonths;
  const int startYear =
      p.currentMonth >= p.fiscalFirstMonth ? p.currentYear : previousYear(p.currentYear, 1);
  p.fiscalYearStartKey = monthKey(p.fiscalFirstMonth, startYear);
  p.priorYearStartKey = monthKey(p.fiscalFirstMonth, previousYear(startYear, 1));
  p.secondPriorYearStartKey = monthKey(p.fiscalFirstMonth, previousYear(startYear, 2));
  return p;
}

PostingDate checkPostingDate(const FiscalPeriods& periods, int mm, int yy) {
  const long key = monthKey(mm, yy);
  // Must come before the kPriorYear test, which such a date would pass as well.
  if (key < periods.secondPriorYearStartKey) return PostingDate::kTooOld;
  if (key > periods.currentMonthKey) return PostingDate::kBeyond;
  if (key < periods.fiscalYearStartKey) return PostingDate::kPriorYear;
  return PostingDate::kAccepted;
}

PostingSlot postingSlot(const FiscalPeriods& periods, int mm, int yy) {
  const long key = monthKey(mm, yy);
  PostingSlot slot;
  slot.period = (mm - periods.fiscalFirstMonth + kMonths) % kMonths;
  if (key < periods.fiscalYearStartKey) slot.year = 1;
  // Overrides the 1 set above, as a key this old meets both conditions.
  if (key < periods.priorYearStartKey) slot.year = 2;
  return slot;
}

}  // namespace records::gl
