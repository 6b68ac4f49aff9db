#include "core/records/date_key.h"

#include "core/records/number_text.h"

namespace records {
namespace {

// Characters [from, from + 2) of the date read as a number; missing characters read as nothing.
long twoDigits(std::string_view mmddyy, size_t from) {
  if (from >= mmddyy.size()) return 0;
  return static_cast<long>(parseNumberText(mmddyy.substr(from, 2)));
}

}  // namespace

long dateKey(std::string_view mmddyy) {
  const long month = twoDigits(mmddyy, 0);
  const long day = twoDigits(mmddyy, 2);
  const long year = twoDigits(mmddyy, 4);
  return 10000 * year + 100 * month + day + (year < 70 ? 1000000 : 0);
}

}  // namespace records
