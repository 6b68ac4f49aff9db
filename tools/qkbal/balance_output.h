// How qkbal shows a client's receivable balance: as text (the aging matrix with the day limits as
// row labels, the totals of the ledger walk, the applied totals, the remainders and the four
// figures of the cost entry), or as one JSON object with every amount in whole cents, the rows
// of its aging matrix labelled by period ("agingRows") and its columns by name ("agingColumns").
#pragma once

#include <array>
#include <string>

#include "core/receivable/receivable_result.h"

namespace qkbal {

struct BalanceHeading {
  double clientNumber = 0;
  std::string agingDate;  // MMDDYY
  char applicationOrder = '1';
  std::array<int, 6> agingLimits{};
};

std::string balanceText(const BalanceHeading& heading, const receivable::ReceivableResult& r);
std::string balanceJson(const BalanceHeading& heading, const receivable::ReceivableResult& r);

}  // namespace qkbal
