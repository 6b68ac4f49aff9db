/*
 * Looks for overflowed amounts by testing one byte of each, without decoding a value. Tables pair
 * field names with offsets, and one search runs over whichever tables fit the record. The name it
 * finds doubles as the result, an empty name meaning that no damage was found.
 * checkTransactionAmounts turns a name into a damaged-file report, while the ledger check leaves
 * that to its caller.
 */
#include "core/records/amount_check.h"

#include <array>

#include "core/records/cost_transaction.h"
#include "core/records/error_sink.h"
#include "core/records/fee_transaction.h"
#include "core/records/mbf.h"

namespace records {
namespace {

// The names are views of string literals, so a name returned from a search stays valid after the
// record buffer is overwritten.
struct Amount {
  std::string_view name;
  size_t offset;
};

// Table order decides which name is reported when several amounts are damaged: with hours and rate
// both bad, hours is returned.
constexpr std::array<Amount, 3> kFeeAmounts{
    {{"hours", kFeeHoursOffset}, {"amount", kFeeAmountOffset}, {"rate", kFeeRateOffset}}};
constexpr std::array<Amount, 2> kCostAmounts{
    {{"amount", kCostAmountOffset}, {"enteredAmount", kCostEnteredAmountOffset}}};

// The ledger's amounts: doubles, and the taxes in singles.
constexpr std::array<Amount, 4> kLedgerOpenAmounts{{{"feesOpen", kFeesOpenOffset},
                                                    {"expensesOpen", kExpensesOpenOffset},
                                                    {"advancesOpen", kAdvancesOpenOffset},
                                                    {"finChgOpen", kFinChgOpenOffset}}};
constexpr std::array<Amount, 3> kLedgerOpenTaxes{{{"feeTaxOpen", kFeeTaxOpenOffset},
                                                  {"expenseTaxOpen", kExpenseTaxOpenOffset},
                                                  {"advanceTaxOpen", kAdvanceTaxOpenOffset}}};
constexpr std::array<Amount, 9> kStatementAmounts{
    {{"billableHours", kBillableHoursOffset},
     {"nonBillableHours", kNonBillableHoursOffset},
     {"feesBilled", kFeesBilledOffset},
     {"nonBillableFees", kNonBillableFeesOffset},
     {"expensesBilled", kExpensesBilledOffset},
     {"nonBillableExpenses", kNonBillableExpensesOffset},
     {"advancesBilled", kAdvancesBilledOffset},
     {"nonBillableAdvances", kNonBillableAdvancesOffset},
     {"finChgBilled", kFinChgBilledOffset}}};
constexpr std::array<Amount, 3> kStatementTaxes{{{"feeTaxBilled", kFeeTaxBilledOffset},
                                                 {"expenseTaxBilled", kExpenseTaxBilledOffset},
                                                 {"advanceTaxBilled", kAdvanceTaxBilledOffset}}};
constexpr std::array<Amount, 2> kPaymentAmounts{
    {{"paymentAmount", kPaymentAmountOffset}, {"paymentOtherAmount", kPaymentOtherAmountOffset}}};

// The first of amounts, each width bytes with its exponent last, whose exponent is 0xFF.
template <size_t N>
std::string_view firstOverflowed(const std::array<Amount, N>& amounts,
                                 std::span<const uint8_t> record, size_t width = kMbfDoubleWidth) {
  for (const Amount& a : amounts) {
    // For a field at offset 40, a width of 8 tests byte 47 and a width of 4 tests byte 43.
    if (record[a.offset + width - 1] == kOverflowExponent) return a.name;
  }
  return {};
}

}  // namespace

std::string_view overflowedAmount(TransactionKind kind, std::span<const uint8_t> transaction) {
  return kind == TransactionKind::kFee ? firstOverflowed(kFeeAmounts, transaction)
                                       : firstOverflowed(kCostAmounts, transaction);
}

std::string_view overflowedLedgerAmount(const LedgerRecord& record) {
  const std::span<const uint8_t> bytes = record.bytes();
  std::string_view found = firstOverflowed(kLedgerOpenAmounts, bytes);
  // Taxes are singles, so the shorter width must be passed; with the default the test would hit a
  // byte beyond the field.
  if (found.empty()) found = firstOverflowed(kLedgerOpenTaxes, bytes, kMbfSingleWidth);
  // Statements are not tested at the payment offsets, nor other records at the statement offsets;
  // the open amounts and open taxes above are tested for both.
  if (found.empty() && record.isStatement()) {
    found = firstOverflowed(kStatementAmounts, bytes);
    if (found.empty()) found = firstOverflowed(kStatementTaxes, bytes, kMbfSingleWidth);
  } else if (found.empty()) {
    found = firstOverflowed(kPaymentAmounts, bytes);
  }
  return found;
}

void checkTransactionAmounts(TransactionKind kind, std::span<const uint8_t> transaction,
                             uint64_t record, int location, const std::string& file) {
  const std::string_view field = overflowedAmount(kind, transaction);
  if (field.empty()) return;
  reportDamagedFile(location, file + ": record " + std::to_string(record) + ": " +
                                  std::string(field) + " out of range (exponent FF)");
}

}  // namespace records
