/*
 * Tests single records for field values that cannot be right, driven by one RecordShape per kind
 * of record that says where its amounts, dates and deletion bytes lie. hasFaults stops at the
 * first fault and builds no text, while wordFaults goes through the same tests again and words
 * each fault it meets. The two must stay in step: a test added to hasFaults alone would flag
 * records that get no finding, and one added to wordFaults alone could go untold.
 */
#include "tools/qkcheck/record_faults.h"

#include <cstring>
#include <string>

#include "core/records/amount_check.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/ledger_record.h"

namespace qkcheck {
namespace {

constexpr NamedField kFeeAmounts[] = {{"hours", records::kFeeHoursOffset},
                                      {"amount", records::kFeeAmountOffset},
                                      {"rate", records::kFeeRateOffset}};
constexpr NamedField kFeeDates[] = {{"transDate", records::kFeeTransDateOffset}};
constexpr NamedField kCostAmounts[] = {{"amount", records::kCostAmountOffset},
                                       {"enteredAmount", records::kCostEnteredAmountOffset}};
constexpr NamedField kCostDates[] = {{"transDate", records::kCostTransDateOffset}};
constexpr NamedField kLedgerDates[] = {{"ledgerDate", records::kLedgerDateOffset}};

constexpr size_t kDateWidth = 6;
// An MbfDouble keeps its exponent in the last of its 8 bytes, so an amount at offset 40 is judged
// by byte 47.
constexpr size_t kExponentByte = 7;

bool isDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

// Both bytes must already be known to be digits; "07" gives 7.
int twoDigits(std::span<const uint8_t> d, size_t at) {
  return (d[at] - '0') * 10 + (d[at + 1] - '0');
}

// Blank, or MMDDYY with a month of 1 to 12 and a day of 1 to 31.
bool isDateOrBlank(std::span<const uint8_t> d) {
  // Both flags are gathered in one pass, and a field that mixes blanks and digits fails both. The
  // day is held to 1 to 31 whatever the month, and the year only has to be digits: "123199"
  // passes, "130199" fails on its month.
  bool blank = true, digits = true;
  for (uint8_t c : d) {
    blank &= c == ' ';
    digits &= isDigit(c);
  }
  if (blank) return true;
  if (!digits) return false;
  const int month = twoDigits(d, 0), day = twoDigits(d, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The overflowed amount of a ledger record that is not deleted. A byte 0xFF is rare in a ledger
// record: only then is the record copied for the check of its view.
std::string_view overflowedLedgerAmount(std::span<const uint8_t> rec) {
  if (std::memchr(rec.data(), records::kOverflowExponent, rec.size()) == nullptr) return {};
  const records::LedgerRecord ledger(rec);
  return ledger.ledgerStatus() == 'D' ? std::string_view{}
                                      : records::overflowedLedgerAmount(ledger);
}

// A flag offset of 0 means that the shape has no deleted flag, so byte 0 of such a record is not
// taken for one.
bool deletedWithoutStatus(const RecordShape& s, std::span<const uint8_t> rec) {
  return s.deletedFlag != 0 && rec[s.deletedFlag] == 'Y' && rec[s.holdStatus] != 'D';
}

}  // namespace

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be visible in this file only.
const RecordShape kFeeShape{kFeeAmounts, kFeeDates, records::kFeeDeletedFlagOffset,
                            records::kFeeHoldStatusOffset};
const RecordShape kCostShape{kCostAmounts, kCostDates, records::kCostDeletedFlagOffset,
                             records::kCostHoldStatusOffset};
// The amounts stay empty because a ledger record's type decides which it has; the function at the
// end looks them up instead. The zero offsets switch the deletion test off.
const RecordShape kLedgerShape{{}, kLedgerDates, 0, 0, overflowedLedgerAmount};

// The offsets of the shape are used without a length test, so rec must be a whole record of the
// kind that shape describes.
bool hasFaults(const RecordShape& shape, std::span<const uint8_t> rec) {
  for (const NamedField& f : shape.amounts) {
    if (rec[f.offset + kExponentByte] == 0xFF) return true;
  }
  if (shape.viewedAmount != nullptr && !shape.viewedAmount(rec).empty()) return true;
  for (const NamedField& f : shape.dates) {
    if (!isDateOrBlank(rec.subspan(f.offset, kDateWidth))) return true;
  }
  return deletedWithoutStatus(shape, rec);
}

void wordFaults(const RecordShape& shape, std::string_view file, uint64_t record,
                std::span<const uint8_t> rec, Findings& findings) {
  const std::string where = std::string(file) + ": record " + num(record) + ": ";
  for (const NamedField& f : shape.amounts) {
    if (rec[f.offset + kExponentByte] == 0xFF) {
      findings.add(where + f.name + " is no number (MBF exponent 0xFF)");
    }
  }
  if (shape.viewedAmount != nullptr) {
    if (const std::string_view name = shape.viewedAmount(rec); !name.empty()) {
      findings.add(where + std::string(name) + " is no number (MBF exponent 0xFF)");
    }
  }
  for (const NamedField& f : shape.dates) {
    const auto d = rec.subspan(f.offset, kDateWidth);
    if (!isDateOrBlank(d)) {
      findings.add(where + f.name + " \"" + std::string(d.begin(), d.end()) + "\" is no date");
    }
  }
  if (deletedWithoutStatus(shape, rec)) {
    findings.add(where + "deleted flag \"Y\" but status \"" +
                 std::string(1, static_cast<char>(rec[shape.holdStatus])) + "\"");
  }
}

}  // namespace qkcheck
