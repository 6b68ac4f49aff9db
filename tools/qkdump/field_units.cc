/*
 * Answers which unit a number field is in by searching a fixed table of file name prefix, field
 * name and unit. fieldUnit first drops the number at the end of a field name, then returns the
 * unit of the first row that fits both names. A field without a row gives an empty text, so a new
 * amount, hours or rate field needs a row here before the JSON form can name its unit.
 */
#include "tools/qkdump/field_units.h"

#include <strings.h>

#include <string>

namespace qkdump {
namespace {

constexpr std::string_view kCents = "cents";
constexpr std::string_view kHundredthsOfAnHour = "hundredths of an hour";
constexpr std::string_view kCentsPerHour = "cents per hour";

// All three are views of string literals, so the unit that fieldUnit returns stays valid for the
// whole run.
struct FieldUnit {
  std::string_view filePrefix;  // the layouts whose file name begins so
  std::string_view field;       // without the number of a numbered field
  std::string_view unit;
};

// A prefix that ends in a dot fits only that exact base name, while one without a dot, such as
// qkfscn, also fits names with a station suffix.
constexpr FieldUnit kUnits[] = {
    {"qkfee.", "hours", kHundredthsOfAnHour},
    {"qkfee.", "amount", kCents},
    {"qkfee.", "rate", kCentsPerHour},
    {"qkfscn", "hours", kHundredthsOfAnHour},
    {"qkfscn", "amount", kCents},
    {"qkfscn", "rate", kCentsPerHour},
    {"qkexp.", "amount", kCents},
    {"qkexp.", "enteredAmount", kCents},
    {"qkescn", "amount", kCents},
    {"qkescn", "enteredAmount", kCents},
    {"qkclient.dta", "clientRate", kCentsPerHour},
    {"qkclient.dta", "clientRates", "cents per hour, or a rate code when clientRateKind is C"},
    {"qkclient.dta", "hoursBudget", kHundredthsOfAnHour},
    {"qkclient.dta", "amountBudget", kCents},
    {"qktcode.dta", "tcodeRate", "tenths of a cent per hour"},
    {"qktcode.dta", "tcodeAmount", kCents},
    {"qktcode.dta", "tcodeTotal", kCents},
    {"qkempl.dta", "levelRate", kCentsPerHour},
    {"qkclrate.dta", "rateValue", kCentsPerHour},
    {"qkpymt.dta", "mtdTotal", kCents},
    {"qkpymt.dta", "mtdBase", kCents},
    {"qkpymt.dta", "ytdTotal", kCents},
    {"qkpymt.dta", "ytdBase", kCents},
    {"qkpymt.dta", "carriedBalance", kCents},
    {"qkledg", "lastPaymentAmount", kCents},
    {"qkledg", "billableHours", kHundredthsOfAnHour},
    {"qkledg", "nonBillableHours", kHundredthsOfAnHour},
    {"qkledg", "feesBilled", kCents},
    {"qkledg", "feesOpen", kCents},
    {"qkledg", "nonBillableFees", kCents},
    {"qkledg", "expensesBilled", kCents},
    {"qkledg", "expensesOpen", kCents},
    {"qkledg", "nonBillableExpenses", kCents},
    {"qkledg", "advancesBilled", kCents},
    {"qkledg", "advancesOpen", kCents},
    {"qkledg", "nonBillableAdvances", kCents},
    {"qkledg", "feeTaxBilled", kCents},
    {"qkledg", "feeTaxOpen", kCents},
    {"qkledg", "expenseTaxBilled", kCents},
    {"qkledg", "expenseTaxOpen", kCents},
    {"qkledg", "advanceTaxBilled", kCents},
    {"qkledg", "advanceTaxOpen", kCents},
    {"qkledg", "finChgBilled", kCents},
    {"qkledg", "finChgOpen", kCents},
    {"qkledg", "paymentOtherAmount", kCents},
    {"qkledg", "paymentAmount", kCents},
    {"qkledg", "unappliedAmount", kCents},
};

// The size is tested first because a view need not end in a null character, and the comparison
// could otherwise read past its end.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

std::string_view fieldUnit(std::string_view layoutName, std::string_view fieldName) {
  // Turns clientRates3 into clientRates and rateValue12 into rateValue. A table row whose field
  // name ended in a digit could therefore not be found.
  while (!fieldName.empty() && fieldName.back() >= '0' && fieldName.back() <= '9') {
    fieldName.remove_suffix(1);
  }
  for (const FieldUnit& u : kUnits) {
    // The field name must match in case as well; only the file name is compared without regard to
    // case.
    if (u.field == fieldName && startsWithIgnoringCase(layoutName, u.filePrefix)) return u.unit;
  }
  return {};
}

}  // namespace qkdump
