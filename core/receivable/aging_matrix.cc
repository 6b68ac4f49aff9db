/*
 * Sums a matrix column across its periods; negative credit cells lower the total.
 */
#include "core/receivable/aging_matrix.h"

namespace receivable {

double AgingMatrix::columnTotal(int column) const {
  double sum = 0;
  for (int period = 1; period <= kPeriods; ++period) sum += at(period, column);
  return sum;
}

}  // namespace receivable
