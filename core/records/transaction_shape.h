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

inline constexpr TransactionShape kFeeShape{
    kFeeClientNumberOffset, kFeeHoldStatusOffset,  kFeeNextTransOffset, kFeeFirstDescOffset,
    kFeeClientRecNoOffset,  kFeeDeletedFlagOffset, kFeeSourceOffset};
inline constexpr TransactionShape kCostShape{
    kCostClientNumberOffset, kCostHoldStatusOffset,  kCostNextTransOffset, kCostFirstDescOffset,
    kCostClientRecNoOffset,  kCostDeletedFlagOffset, kCostSourceOffset};

inline const TransactionShape& shapeOf(TransactionKind kind) {
  return kind == TransactionKind::kFee ? kFeeShape : kCostShape;
}

}  // namespace records
