// The checks of the files beside the client and transaction chains: the transaction-code table
// with its description chains, the two short-code indexes, the client rates, the control record,
// the verification lists of every station, and each client's receipt allocation chain and
// billing addresses. Every file is read once from front to back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/progress.h"
#include "tools/qkcheck/findings.h"

namespace qkcheck {

// What these checks need of one client record.
struct ClientLinks {
  double number = 0;
  uint64_t firstReceipt = 0;
  uint64_t lastReceipt = 0;
  uint64_t firstBillTo = 0;
};

// clients: by client record number, entry 0 unused. feeRecords, costRecords: the records of
// qkfee.dta and qkexp.dta, which the verification entries name.
void checkSideFiles(const std::string& dir, const std::vector<ClientLinks>& clients,
                    uint64_t feeRecords, uint64_t costRecords, Findings& findings,
                    tools::Progress& progress);

}  // namespace qkcheck
