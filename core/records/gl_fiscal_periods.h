// The fiscal periods of the general ledger, worked out once per run from its control record:
// the current month (the month after the last closed one), the period of the fiscal year it is,
// and the month keys at which the current, prior and second prior fiscal years begin. A month
// key is 100 YY + MM, plus 10000 for years 00 to 69, so that keys compare as the months do.
#pragma once

#include <optional>
#include <string_view>

namespace records::gl {

// The key of month mm of two-digit year yy.
long monthKey(int mm, int yy);

// The month and two-digit year of an MMDDYY date.
struct MonthOfDate {
  int mm = 0;
  int yy = 0;
};
MonthOfDate monthOfDate(std::string_view mmddyy);

struct FiscalPeriods {
  int currentMonth = 1;  // 1 to 12
  int currentYear = 0;   // two digits
  long currentMonthKey = 0;
  int fiscalFirstMonth = 1;  // 1 to 12
  int currentPeriod = 0;     // months from the first month of the fiscal year, 0 to 11
  long fiscalYearStartKey = 0;
  long priorYearStartKey = 0;
  long secondPriorYearStartKey = 0;
};

// The periods of a last closed month MMYY and a first month "MM" of the fiscal year as the
// control record holds them; nothing when either is not a month.
std::optional<FiscalPeriods> fiscalPeriods(std::string_view lastClosedMmyy,
                                           std::string_view firstMonth);

// How a posting date fares against the periods.
enum class PostingDate {
  kAccepted = 0,
  kTooOld = 1,     // before the second prior fiscal year
  kBeyond = 2,     // after the current month
  kPriorYear = 3,  // in the prior or second prior fiscal year: asked first
};
PostingDate checkPostingDate(const FiscalPeriods& periods, int mm, int yy);

// Where a posting of month mm/yy goes: the year block (0 current, 1 prior, 2 second prior) and
// the period within that fiscal year (0 = its first month).
struct PostingSlot {
  int year = 0;
  int period = 0;
};
PostingSlot postingSlot(const FiscalPeriods& periods, int mm, int yy);

}  // namespace records::gl
