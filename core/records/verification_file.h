// A station's verification list (qkfverNN.dta for fees, qkeverNN.dta for costs), 14-byte
// records: record 1 holds the number of entries in 7 characters of number text, entry k is
// record k + 1. Every add, change and deletion at the station appends an entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/records/file_catalogue.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

// Record 1: offset 0, 7 bytes, number text, the entry count; the rest blanks.
// An entry, records 2 and on
// OFFSET WIDTH DESCRIPTION
//    0     1  verifyAction    flag A added, C changed, D deleted
//    1     5  verifySequence  number text, the transaction's sequence within its client
//    6     8  verifyRecord    record link, the transaction's record number
inline constexpr size_t kVerifyCountOffset = 0, kVerifyCountWidth = 7;
inline constexpr size_t kVerifyActionOffset = 0, kVerifyActionWidth = 1;
inline constexpr size_t kVerifySequenceOffset = 1, kVerifySequenceWidth = 5;
inline constexpr size_t kVerifyRecordOffset = 6, kVerifyRecordWidth = 8;
static_assert(kVerifyActionWidth + kVerifySequenceWidth + kVerifyRecordWidth ==
              kVerificationRecordLength);
static_assert(kVerifyCountWidth <= kVerificationRecordLength);

// Every field of an entry of a station's verification list, in order, by name.
inline constexpr std::array<LayoutField, 3> kVerificationEntryFields = {{
    {"verifyAction", kVerifyActionOffset, kVerifyActionWidth, FieldEncoding::kFlag},
    {"verifySequence", kVerifySequenceOffset, kVerifySequenceWidth, FieldEncoding::kNumberText},
    {"verifyRecord", kVerifyRecordOffset, kVerifyRecordWidth, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kVerificationEntryFields) &&
              layoutWidth(kVerificationEntryFields) == kVerificationRecordLength);

struct VerificationEntry {
  char action = ' ';
  double sequence = 0;
  uint64_t record = 0;
};

inline constexpr int kLocationVerificationCount = 1306;

// The number of entries (record 1); a count above the entries the file holds is reported as a
// damaged file.
uint64_t verifyCount(RecordFile& verification);
// Appends an entry: raises the count, writes the entry as record count + 1, then writes the count
// back into record 1.
void verifyAppend(RecordFile& verification, char action, double sequence, uint64_t record);
// Entry k (from 1). REQUIRES: k >= 1.
VerificationEntry readVerificationEntry(RecordFile& verification, uint64_t k);

}  // namespace records
