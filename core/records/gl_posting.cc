/*
 * Adds one signed amount to the period of its date and, for balance accounts, to the later periods
 * up to the current one. Only the record in memory changes; writing it back is left to the caller.
 */
#include "core/records/gl_posting.h"

namespace records::gl {
namespace {

// The last period of year block y that carries a balance forward.
int lastCarriedPeriod(const FiscalPeriods& periods, int year) {
  return year == 0 ? periods.currentPeriod : kPeriodsPerYear - 1;
}

}  // namespace

void postAmount(AccountRecord& account, const FiscalPeriods& periods, const std::string& mmddyy,
                char side, double cents) {
  const MonthOfDate date = monthOfDate(mmddyy);
  const PostingSlot slot = postingSlot(periods, date.mm, date.yy);
  const double signedCents = side == account.normalSide() ? cents : -cents;
  auto add = [&](int year, int period) {
    account.setBalance(year, period, account.balance(year, period) + signedCents);
  };
  add(slot.year, slot.period);
  if (!account.isBalanceAccount()) return;
  for (int p = slot.period + 1; p <= lastCarriedPeriod(periods, slot.year); ++p) {
    add(slot.year, p);
  }
  // A posting to period 10 of block 1 has filled periods 10 and 11 there; this then adds to block
  // 0 from period 0 to the current period.
  for (int year = slot.year - 1; year >= 0; --year) {
    for (int p = 0; p <= lastCarriedPeriod(periods, year); ++p) add(year, p);
  }
}

}  // namespace records::gl
