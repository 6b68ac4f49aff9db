/*
 * Finds accounts by binary search over the key's one-based entry indexes, decoding each probed
 * entry from its two MbfDouble fields.
 */
#include "core/records/gl_account_key.h"

#include <cmath>

#include "core/records/field_store.h"

namespace records::gl {

// The sign only marks a heading, so a stored -12 still leads to record 12.
uint64_t AccountEntry::masterRecord() const {
  return static_cast<uint64_t>(std::fabs(record));
}

AccountEntry accountEntry(KeyCursor& key, uint64_t i) {
  if (i < 1 || i > key.count()) return {kBeyondLastAccount, 0};
  std::span<const uint8_t> e = key.entry(i);
  return {getMbfDouble(e, kAccountEntryNumberOffset), getMbfDouble(e, kAccountEntryRecordOffset)};
}

std::optional<uint64_t> findAccountEntry(KeyCursor& key, double number) {
  uint64_t low = 1, high = key.count();
  // An empty key starts with high at 0, so the loop is skipped and nullopt returned.
  while (low <= high) {
    const uint64_t middle = (low + high) / 2;
    const double at = accountEntry(key, middle).number;
    if (number == at) return middle;
    if (number < at) {
      if (middle == 1) break;
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return std::nullopt;
}

}  // namespace records::gl
