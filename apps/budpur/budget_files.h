// The files one budget report holds open: the client files, the fee and cost chains, the ledger
// and the timekeepers.
#pragma once

#include "core/console/frame.h"
#include "core/records/client_files.h"
#include "core/records/record_file.h"
#include "core/records/timekeeper_record.h"
#include "core/records/transaction_files.h"

namespace budpur {

struct BudgetFiles {
  records::ClientFiles clients;
  records::TransactionFiles fees;
  records::TransactionFiles costs;
  records::RecordFile ledger;
  records::RecordFile timekeepers;

  void open(const console::Frame& frame);
  void close();
  // Timekeeper number as stored in qkempl.dta (a blank record past the file).
  records::TimekeeperRecord timekeeper(int number);
};

}  // namespace budpur
