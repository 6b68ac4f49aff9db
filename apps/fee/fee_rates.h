// The arithmetic that ties rate, hours and amount of a fee together:
// amounts in cents, hours in hundredths of an hour, rates in cents per hour, rounded half up.
#pragma once

#include <optional>
#include <string>

namespace fee {

// The lowest and highest amount a computation may give, in cents.
inline constexpr double kLeastAmount = -99999999;
inline constexpr double kMostAmount = 999999999;

// floor(rate x hours + 0.5) in cents, hours given in hundredths; nothing outside the limits.
std::optional<double> recomputeAmount(double rateCents, double hoursHundredths);
// |floor(amount / hours x 100 + 0.5)| in cents per hour; 0 for hours of 0.
double recomputeRate(double amountCents, double hoursHundredths);

}  // namespace fee
