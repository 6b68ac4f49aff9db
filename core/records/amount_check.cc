#include "core/records/amount_check.h"

#include <array>

#include "core/records/cost_transaction.h"
#include "core/records/error_sink.h"
#include "core/records/fee_transaction.h"
#include "core/records/mbf.h"

namespace records {
namespace {

struct Amount {
  std::string_view name;
  size_t offset;
};

constexpr std::array<Amount, 3> kFeeAmounts{
    {{"hours", fee_layout::kHours}, {"amount", fee_layout::kAmount}, {"rate", fee_layout::kRate}}};
constexpr std::array<Amount, 2> kCostAmounts{
    {{"amount", cost_layout::kAmount}, {"enteredAmount", cost_layout::kEnteredAmount}}};

template <size_t N>
std::string_view firstOverflowed(const std::array<Amount, N>& amounts,
                                 std::span<const uint8_t> transaction) {
  for (const Amount& a : amounts) {
    if (transaction[a.offset + kMbfDoubleWidth - 1] == kOverflowExponent) return a.name;
  }
  return {};
}

}  // namespace

std::string_view overflowedAmount(TransactionKind kind, std::span<const uint8_t> transaction) {
  return kind == TransactionKind::kFee ? firstOverflowed(kFeeAmounts, transaction)
                                       : firstOverflowed(kCostAmounts, transaction);
}

void checkTransactionAmounts(TransactionKind kind, std::span<const uint8_t> transaction,
                             uint64_t record, int location, const std::string& file) {
  const std::string_view field = overflowedAmount(kind, transaction);
  if (field.empty()) return;
  reportDamagedFile(location, file + ": record " + std::to_string(record) + ": " +
                                  std::string(field) + " out of range (exponent FF)");
}

}  // namespace records
