// Posting a journal amount into the monthly balances of its account: the amount goes into the
// period of its date, signed by whether its side is the account's normal side. A balance
// account carries it forward: into every later period of its fiscal year (up to the current
// period in the current year) and into every newer year up to the current period.
#pragma once

#include "core/records/gl_account_record.h"
#include "core/records/gl_fiscal_periods.h"

namespace records::gl {

// Posts cents (of side "D" or "C") for a date MMDDYY into the account's balances.
void postAmount(AccountRecord& account, const FiscalPeriods& periods, const std::string& mmddyy,
                char side, double cents);

}  // namespace records::gl
