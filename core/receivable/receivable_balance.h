// What a client owes, aged: the walk of the client's ledger, the payments entered since the last
// bill, credits offset between statements, payments applied in the client's order, and the open
// amounts aged into the matrix. The ledger and the cost/payment file are only read; the work is
// done on copies that go to the station's work ledger file.
#pragma once

#include <string>

#include "core/receivable/receivable_request.h"
#include "core/receivable/receivable_result.h"
#include "core/records/record_file.h"

namespace receivable {

// Computes the balance of the client the request describes. ledger is the open ledger file, work
// the open station work ledger file (its records from 2 on are replaced; record 1 gets their
// count), costs the open cost/payment file. The ledger and the cost/payment file are read through
// record files of their own, so that the caller's buffers are left as the caller holds them. A
// damaged ledger or cost chain goes to the error trap as a damaged file.
// REQUIRES: work is open with the ledger's record length (234).
ReceivableResult computeReceivableBalance(const ReceivableRequest& request,
                                          const records::RecordFile& ledger,
                                          records::RecordFile& work,
                                          const records::RecordFile& costs);

// The ledger and the cost/payment file opened for balances alone, their buffers the balance's,
// so that a report working out the balances of many clients opens them once.
struct BalanceFiles {
  records::RecordFile& ledger;
  records::RecordFile& costs;
};

// The ledger and the cost/payment file of a run of many calculations that holds no files of its
// own (the balances of every client), opened once with their read-ahead.
struct BalanceSources {
  records::RecordFile ledger;
  records::RecordFile costs;
  void open(const std::string& ledgerName, const std::string& costName);
  BalanceFiles files() { return {ledger, costs}; }
};

// The same, read through files the caller keeps open for balances; with work null no copies are
// written.
ReceivableResult computeReceivableBalance(const ReceivableRequest& request, BalanceFiles files,
                                          records::RecordFile* work);

}  // namespace receivable
