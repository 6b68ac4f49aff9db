// The date key of a six-character MMDDYY date: 10000 * YY + 100 * MM + DD, plus 1 000 000 for
// years 00 to 69, which belong to the 2000s. Keys of two dates compare as the dates do.
#pragma once

#include <string_view>

namespace records {

long dateKey(std::string_view mmddyy);

}  // namespace records
