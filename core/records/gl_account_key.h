// The account key of the general-ledger product (zjmstr.key, 256-byte records), laid out as the
// client key is: record 1 holds the entry count, from record 2 on 16 entries of 16 bytes sorted
// by account number. An entry's negative record number marks a heading, total or comment account.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/records/client_key.h"

namespace records::gl {

// zjmstr.key
// Record 1: offset 0, 8 characters of number text, the entry count; the rest is not read.
// An entry, 16 to a record from record 2 on (entry i at keySlot(i))
// OFFSET WIDTH DESCRIPTION
//      0     8 account number: MbfDouble
//      8     8 record number in zjmstr1.dta: MbfDouble, negative = heading, total or comment
inline constexpr size_t kAccountKeyRecordLength = 256;
inline constexpr size_t kAccountKeyCountOffset = 0, kAccountKeyCountWidth = 8;
inline constexpr size_t kAccountEntryWidth = 16, kAccountEntriesPerRecord = 16;
inline constexpr size_t kAccountEntryNumberOffset = 0, kAccountEntryRecordOffset = 8;
static_assert(kAccountEntryWidth * kAccountEntriesPerRecord == kAccountKeyRecordLength);
static_assert(kAccountKeyRecordLength == kClientKeyRecordLength &&
              kAccountEntryWidth == kKeyEntryWidth);

// What an entry past the count reads as: beyond every account number.
inline constexpr double kBeyondLastAccount = 999999999999.0;

struct AccountEntry {
  double number = 0;
  double record = 0;  // negative: a heading, total or comment account
  uint64_t masterRecord() const;
  bool isHeading() const { return record < 0; }
};

// Entry i of the key (1 to count); past the count the number is kBeyondLastAccount.
AccountEntry accountEntry(KeyCursor& key, uint64_t i);
// The index of the entry holding number by binary search over entries 1 to count; nullopt when
// no entry holds it.
std::optional<uint64_t> findAccountEntry(KeyCursor& key, double number);

}  // namespace records::gl
