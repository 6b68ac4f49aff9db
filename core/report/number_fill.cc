/*
 * Counts one extra line for a number whose characters reach its field's width.
 */
#include "core/report/number_fill.h"

#include "core/report/number_text.h"

namespace report {

int numberExtraLines(double value, double format) {
  const NumberText number = numberText(value, format);
  return numberLength(number) >= number.width ? 1 : 0;
}

}  // namespace report
