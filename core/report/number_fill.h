// Whether a number fills its field: the report output puts such a number on a line of its own
// below the line it was written on (a number touching the column before it would read as one
// with it), so a report that keeps lines together on a page counts that line too.
#pragma once

#include "core/report/number_text.h"

namespace report {

// 1 when value (in its smallest unit) printed in format W.D needs W places or more, else 0.
inline int numberExtraLines(double value, double format) {
  return numberFits(numberText(value, format)) ? 0 : 1;
}

}  // namespace report
