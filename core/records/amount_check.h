// The money amounts, hours and rates of the fee and cost transactions and of the ledger are whole
// cents or hundredths far inside the MbfDouble range. An exponent byte of 0xFF in one of them
// (about 1.7e38, what an overflow or a stray write leaves) is no figure: the record is damaged, and
// a report, a balance or the reorganization that meets it stops on it (or, in the reorganization,
// sets the record aside) rather than print it, add it up or keep it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records/ledger_record.h"
#include "core/records/transaction_files.h"

namespace records {

inline constexpr uint8_t kOverflowExponent = 0xFF;

// The name of the first amount of the transaction whose exponent byte is 0xFF; empty when none.
// REQUIRES: transaction holds a whole record of its kind.
std::string_view overflowedAmount(TransactionKind kind, std::span<const uint8_t> transaction);

// Reports a damaged file (error 63, never returns) when the transaction at record of file holds
// an overflowed amount.
void checkTransactionAmounts(TransactionKind kind, std::span<const uint8_t> transaction,
                             uint64_t record, int location, const std::string& file);

// The name of the first amount the balance adds up of a ledger record, in the view its type
// gives (a statement's hours, billed and open amounts and taxes, a payment's or work total's
// amounts, the open amounts of any record), whose exponent byte is 0xFF; empty when none.
std::string_view overflowedLedgerAmount(const LedgerRecord& record);

}  // namespace records
