// Where the fields that the chain procedures touch lie in a fee and in a cost transaction.
#pragma once

#include <cstddef>

#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/transaction_files.h"

namespace records {

struct TransactionShape {
  size_t clientNumber;
  size_t holdStatus;
  size_t nextTrans;
  size_t firstDesc;
  size_t clientRecNo;
  size_t deletedFlag;
  size_t source;
};

inline constexpr TransactionShape kFeeShape{fee_layout::kClientNumber, fee_layout::kHoldStatus,
                                            fee_layout::kNextTrans,    fee_layout::kFirstDesc,
                                            fee_layout::kClientRecNo,  fee_layout::kDeletedFlag,
                                            fee_layout::kSource};
inline constexpr TransactionShape kCostShape{cost_layout::kClientNumber, cost_layout::kHoldStatus,
                                             cost_layout::kNextTrans,    cost_layout::kFirstDesc,
                                             cost_layout::kClientRecNo,  cost_layout::kDeletedFlag,
                                             cost_layout::kSource};

inline const TransactionShape& shapeOf(TransactionKind kind) {
  return kind == TransactionKind::kFee ? kFeeShape : kCostShape;
}

}  // namespace records
