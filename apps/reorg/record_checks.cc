/*
 * Sorts a record into its verdict by a fixed series of tests, of which the first that applies
 * decides. Damage to the name or client number comes before deletion, deletion before an
 * overflowed amount, and the purge last. A record that passes them all is kept, with a note
 * whether it is billed. The tests depend only on the record, its file number and the purge choice,
 * so records may be classified in any order.
 */
#include "apps/reorg/record_checks.h"

#include <cmath>

#include "apps/reorg/reorg_files.h"
#include "core/records/amount_check.h"
#include "core/records/client_record.h"
#include "core/records/date_key.h"
#include "core/records/field_store.h"
#include "core/records/number_text.h"

namespace reorg {
namespace {

// The first characters of a client's name that must lie from the blank to small z.
constexpr size_t kCheckedNameCharacters = 8;

bool nameReadable(std::span<const uint8_t> rec) {
  for (size_t k = 0; k < kCheckedNameCharacters; ++k) {
    // Compared as byte values: small z (122) passes, an opening brace (123) does not. A name of
    // blanks passes too.
    const uint8_t c = rec[records::kClientNameOffset + k];
    if (c < ' ' || c > 'z') return false;
  }
  return true;
}

bool isDeleted(int file, std::span<const uint8_t> rec) {
  switch (file) {
    case kClientFile:
      // A client has no status byte tested here; a primary timekeeper of 0 marks it as deleted.
      return records::getNumber(rec, records::kClientPrimaryTimekeeperOffset,
                                records::kClientPrimaryTimekeeperWidth) == 0;
    case kBillToFile:
      return records::getText(rec, records::kBillToMarkOffset, records::kBillToMarkWidth) ==
             records::kBillToDeleted;
    case kFeeFile:
      // Both marks are needed. A fee with "D" but no "Y" goes on to the later tests, where a
      // status of "D" counts as billed.
      return rec[records::kFeeHoldStatusOffset] == 'D' &&
             rec[records::kFeeDeletedFlagOffset] == 'Y';
    case kCostFile:
      return rec[records::kCostHoldStatusOffset] == 'D' &&
             rec[records::kCostDeletedFlagOffset] == 'Y';
    default:
      // In the remaining files the status byte alone decides, so their records with "D" end here
      // and never reach the billed test.
      return rec[reorgFile(file).status] == 'D';
  }
}

// The transaction date of a fee or cost record.
std::string transDate(int file, std::span<const uint8_t> rec) {
  return file == kFeeFile ? records::getText(rec, records::kFeeTransDateOffset, 6)
                          : records::getText(rec, records::kCostTransDateOffset, 6);
}

// The overflowed amount of a fee, cost or ledger record (empty for the other files and sound
// records).
std::string_view overflowedAmountOf(int file, std::span<const uint8_t> rec) {
  if (file == kFeeFile) return records::overflowedAmount(records::TransactionKind::kFee, rec);
  if (file == kCostFile) return records::overflowedAmount(records::TransactionKind::kCost, rec);
  if (file == kLedgerFile) return records::overflowedLedgerAmount(records::LedgerRecord(rec));
  return {};
}

}  // namespace

bool validClientNumber(double number) {
  // Whole: its number text has no point (the text shows a fraction whenever there is one).
  return number >= 1 && number <= kHighestClientNumber && std::floor(number) == number;
}

Classified classify(int file, std::span<const uint8_t> rec, const PurgeChoice& purge) {
  Classified result;
  // Tested before deletion, so a deleted client with an unreadable name is reported as an error.
  if (file == kClientFile && !nameReadable(rec)) {
    result.verdict = Verdict::kError;
    result.reason = "name beginning with a character outside blank to small z";
    return result;
  }
  const double number = records::getMbfDouble(rec, 0);
  if (!validClientNumber(number)) {
    result.verdict = Verdict::kError;
    result.reason = "client number" + records::numberText(number) +
                    " not a whole number from 1 to 999999999999";
    return result;
  }
  if (isDeleted(file, rec)) {
    result.verdict = Verdict::kDeleted;
    return result;
  }
  // Follows the deletion test, so an overflowed amount in a deleted record raises no error.
  if (const std::string_view amount = overflowedAmountOf(file, rec); !amount.empty()) {
    result.verdict = Verdict::kError;
    result.reason = std::string(amount) + " out of range (exponent FF)";
    return result;
  }
  const ReorgFile& f = reorgFile(file);
  // kNone stands for a file without a status byte and must be ruled out before it is used as an
  // offset.
  const bool billed = f.status != kNone && rec[f.status] == 'D';
  // Only billed fees and costs can be purged. A date key equal to the purge date's goes as well;
  // unbilled records stay whatever their date.
  if (billed && purge.purge && (file == kFeeFile || file == kCostFile) &&
      records::dateKey(transDate(file, rec)) <= purge.dateKey) {
    result.verdict = Verdict::kPurged;
    return result;
  }
  result.keptBilled = billed;
  return result;
}

}  // namespace reorg
