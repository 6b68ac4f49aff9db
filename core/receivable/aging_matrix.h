// The open amounts of a client by aging period and charge category: six periods (1 = youngest)
// by four columns (1 fees with fee tax, 2 expenses with expense tax, 3 advances with advance tax,
// 4 finance charges), in cents. A credit shows as a negative cell.
#pragma once

#include <array>

namespace receivable {

class AgingMatrix {
 public:
  static constexpr int kPeriods = 6;
  static constexpr int kColumns = 4;

  // REQUIRES: 1 <= period <= 6, 1 <= column <= 4.
  double at(int period, int column) const { return cells_[period - 1][column - 1]; }
  double& at(int period, int column) { return cells_[period - 1][column - 1]; }

  // The sum of one column over the six periods. REQUIRES: 1 <= column <= 4.
  double columnTotal(int column) const;
  // Column 1 over all periods: what the cost entry shows as FEES.
  double fees() const { return columnTotal(1); }
  // Columns 2 and 3: COSTS.
  double costs() const { return columnTotal(2) + columnTotal(3); }
  // Column 4: FIN CHG.
  double finChg() const { return columnTotal(4); }
  // FEES + COSTS + FIN CHG: BAL DUE.
  double balDue() const { return fees() + costs() + finChg(); }

 private:
  std::array<std::array<double, kColumns>, kPeriods> cells_{};
};

}  // namespace receivable
