// Field faults of single transaction and ledger records: a deleted flag "Y" on a record whose
// status is not "D" (deleting sets both), an amount whose MbfDouble exponent is 0xFF (no value
// the suite writes; of a ledger record, an amount of the view its type gives, unless the record
// is deleted) and a date that is neither blank nor MMDDYY. hasFaults is cheap enough for
// every record of a scan; wordFaults gives the findings of a record it flagged.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/qkcheck/findings.h"

namespace qkcheck {

struct NamedField {
  const char* name;
  size_t offset;
};

struct RecordShape {
  std::span<const NamedField> amounts;  // MbfDouble
  std::span<const NamedField> dates;    // six characters
  size_t deletedFlag = 0;               // with holdStatus; 0 = none
  size_t holdStatus = 0;
  // The name of the first amount of the record's own view whose exponent is 0xFF, empty when
  // none; null when amounts names them all.
  std::string_view (*viewedAmount)(std::span<const uint8_t> rec) = nullptr;
};

extern const RecordShape kFeeShape;
extern const RecordShape kCostShape;
extern const RecordShape kLedgerShape;

bool hasFaults(const RecordShape& shape, std::span<const uint8_t> rec);
// The findings of record of file, each starting "file: record N: ".
void wordFaults(const RecordShape& shape, std::string_view file, uint64_t record,
                std::span<const uint8_t> rec, Findings& findings);

}  // namespace qkcheck
