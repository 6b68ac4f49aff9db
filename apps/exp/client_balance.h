// The client's receivable balance as the cost screen uses it: the fees, costs and finance
// charges the client owes, computed at most once per client selection with the station's work
// ledger file, shown on row 21, and the limit a finance-charge credit may not exceed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/console/frame.h"
#include "core/receivable/aging_matrix.h"
#include "core/records/client_record.h"
#include "core/records/transaction_files.h"

namespace cost {

struct BalanceFigures {
  double fees = 0;  // cents
  double costs = 0;
  double finChg = 0;
  double due() const { return fees + costs + finChg; }
};

class ClientBalance {
 public:
  // A client was selected: the balance is to be computed again.
  void reset() { computed_ = false; }
  // Shows "CALCULATING ACCOUNTS RECEIVABLE BALANCE" and computes the balance when it is not
  // computed yet, then shows the four figures on row 21.
  void show(console::Frame& frame, const records::ClientRecordView& client,
            records::TransactionFiles& costs);
  // The figures, computed first when they are not.
  const BalanceFigures& figures(console::Frame& frame, const records::ClientRecordView& client,
                                records::TransactionFiles& costs);
  // What a finance-charge credit may take at most: the balance due less the finance-charge
  // credits already entered for the client and not billed yet, the one in record left out.
  // The aged open amounts and the last statement date of the last computation.
  const receivable::AgingMatrix& aging() const { return aging_; }
  const std::string& lastStatementDate() const { return lastStatementDate_; }
  double creditLimit(console::Frame& frame, const records::ClientRecordView& client,
                     records::TransactionFiles& costs, uint64_t record);

 private:
  void compute(console::Frame& frame, const records::ClientRecordView& client,
               records::TransactionFiles& costs);

  bool computed_ = false;
  BalanceFigures figures_;
  receivable::AgingMatrix aging_;
  std::string lastStatementDate_;
  std::vector<std::pair<uint64_t, double>> unbilledCredits_;  // record, amount (cents)
};

// floor((units x rate + 5) / 10) cents for units in hundredths and a code rate in tenths of a
// cent per unit.
double unitsAmount(double unitsHundredths, double rateTenths);

}  // namespace cost
