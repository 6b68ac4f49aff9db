/*
 * Decides whether a run can start with the given hand-over values. findBadHandoverValue works out
 * a verdict for each checked entry, sorts the verdicts by entry number and returns the first
 * failure with its reason. The small predicates above it look at the text of a value and convert
 * it to a number only once its characters have been checked.
 */
#include "core/console/handover_check.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/console/dates.h"
#include "core/records/native_path.h"

namespace console {
namespace {

constexpr int kStationNumber = 1, kNetworkType = 3, kTodayDate = 5, kDataPath = 21;
constexpr int kClientNumberFormat = 23, kAgingLimits = 38;
constexpr int kFirstCount = 25, kLastCount = 27;  // timekeeperCount, tcodeCount, categoryCount
constexpr int kGlAccountFormat = 31, kPrinterTopLines = 47, kPrinterLeftMargin = 50;

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // All-blank text has no first character to cut from, so it comes back empty like empty text.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Digits only (blanks around them allowed), at most nine of them.
bool isWholeNumber(std::string_view text) {
  // Nine digits make at most 999999999, which fits a 32-bit int, so a later integerValue stays in
  // range. A sign or a point is refused as well, being no digit.
  text = trim(text);
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool isWholeNumberUpTo(std::string_view text, int largest) {
  return isWholeNumber(text) && integerValue(text) <= largest;
}

// Nothing is trimmed here, so a blank anywhere refuses the date. The year may be any two digits
// and plays no part in the day test.
bool isDate(std::string_view text) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  const int month = integerValue(text.substr(0, 2));
  const int day = integerValue(text.substr(2, 2));
  // The month is tested first, so largestDay is asked only about months 1 to 12.
  return month >= 1 && month <= 12 && day >= 1 && day <= largestDay(month);
}

// A layout W.D that a field can hold: 1 to kWidestClientNumber characters, and with decimals at
// least one digit before the point.
bool isNumberLayout(std::string_view text) {
  text = trim(text);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // A layout without a point counts as having 0 decimals, and "12." with nothing after the point
  // is accepted too.
  const std::string_view tenths = point == std::string_view::npos ? "0" : text.substr(point + 1);
  if (!isWholeNumber(whole) || (!tenths.empty() && !isWholeNumber(tenths))) return false;
  const ClientNumberLayout layout = layoutFromFormat(numericValue(text));
  // "3.2" fails here: 3 - 2 - 1 leaves no digit before the point.
  return layout.width >= 1 && layout.width <= kWidestClientNumber && layout.digitsBeforePoint >= 1;
}

bool isAgingLimits(std::string_view text) {
  int values = 0;
  for (;;) {
    const size_t comma = text.find(',');
    // With no comma left, substr takes the rest of the text as the last piece. A trailing comma
    // leaves an empty piece, which isWholeNumber refuses.
    if (!isWholeNumber(text.substr(0, comma))) return false;
    ++values;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values == 6;
}

}  // namespace

std::optional<BadHandoverValue> findBadHandoverValue(const HandoverValues& values) {
  struct Rule {
    int entry;
    bool sound;
    std::string why;
  };
  // Every verdict is computed as the table is built. Entries that may stay blank test for that
  // first, because isWholeNumber refuses blank text.
  std::vector<Rule> rules = {
      {kStationNumber, isWholeNumber(values.text(kStationNumber)), "a whole number of 0 or more"},
      {kNetworkType,
       trim(values.text(kNetworkType)).empty() || isWholeNumberUpTo(values.text(kNetworkType), 2),
       "0, 1 or 2"},
      {kTodayDate, isDate(values.text(kTodayDate)), "a date MMDDYY"},
      {kDataPath, !records::nativePath(values.text(kDataPath)).empty(), "a data directory"},
      {kClientNumberFormat, isNumberLayout(values.text(kClientNumberFormat)),
       "a number layout W.D of 1 to " + std::to_string(kWidestClientNumber) +
           " characters with a digit before the point"},
      {kGlAccountFormat,
       trim(values.text(kGlAccountFormat)).empty() || isNumberLayout(values.text(kGlAccountFormat)),
       "empty or a number layout W.D of 1 to " + std::to_string(kWidestClientNumber) +
           " characters with a digit before the point"},
      {kAgingLimits, isAgingLimits(values.text(kAgingLimits)), "six whole numbers"},
  };
  // The printer's blank lines and margin size every page and line a report writes.
  for (int entry : {kPrinterTopLines, kPrinterLeftMargin}) {
    rules.push_back(
        {entry,
         trim(values.text(entry)).empty() ||
             isWholeNumberUpTo(values.text(entry), kLargestPrinterSpacing),
         "empty or a whole number from 0 to " + std::to_string(kLargestPrinterSpacing)});
  }
  for (int entry = kFirstCount; entry <= kLastCount; ++entry) {
    rules.push_back({entry, isWholeNumberUpTo(values.text(entry), kLargestCodeCount),
                     "a whole number from 0 to " + std::to_string(kLargestCodeCount)});
  }
  // The rules are added by kind, entries 47 and 50 before 25 to 27, so without the sort the
  // failure reported might not be the lowest entry. No entry has two rules, so ties cannot arise.
  std::sort(rules.begin(), rules.end(),
            [](const Rule& a, const Rule& b) { return a.entry < b.entry; });
  for (const Rule& rule : rules) {
    if (!rule.sound) return BadHandoverValue{rule.entry, rule.why};
  }
  return std::nullopt;
}

}  // namespace console
