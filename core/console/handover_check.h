// The checks a program makes of its hand-over values before anything else runs: a value the
// program cannot work with (a station number that is no whole number, a date that is not MMDDYY,
// a client number layout no field can hold, an unknown network type, a count out of range, aging
// limits that are not six whole numbers, a printer margin or top that would make pages run away,
// no data directory) is named, so that the program stops
// with it before it touches any file.
#pragma once

#include <optional>
#include <string>

#include "core/console/handover_values.h"

namespace console {

// The widest client number layout: the digits an MbfDouble client number keeps exactly.
inline constexpr int kWidestClientNumber = 15;
// Codes, timekeepers and categories are numbered in three digits.
inline constexpr int kLargestCodeCount = 999;
// The most blank lines at the top of a printed page, and columns of left margin.
inline constexpr int kLargestPrinterSpacing = 99;

struct BadHandoverValue {
  int entry = 0;    // 1 to 50
  std::string why;  // what the value should be
};

// The first value of values a run cannot start with, by entry number; nothing when all are sound.
std::optional<BadHandoverValue> findBadHandoverValue(const HandoverValues& values);

}  // namespace console
