// The entries of the record sort: the client number and old record number that order them,
// followed by the whole record as read, so that the writing phase streams the records in order
// without reading the source file again.
//
// OFFSET WIDTH DESCRIPTION
//      0     8  client number, a native double
//      8     8  old record number, a native unsigned 64-bit integer
//     16     L  the record
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace reorg {

inline constexpr size_t kSortKeyWidth = 16;
// Runs of the record sort and of the name sort held in memory at most.
inline constexpr size_t kRecordRunEntries = 1000;
inline constexpr size_t kNameRunEntries = 180;

inline double entryClientNumber(std::span<const uint8_t> e) {
  double v;
  std::memcpy(&v, e.data(), sizeof v);
  return v;
}

inline uint64_t entryOldRecord(std::span<const uint8_t> e) {
  uint64_t r;
  std::memcpy(&r, e.data() + 8, sizeof r);
  return r;
}

inline void setEntryKey(std::span<uint8_t> e, double clientNumber, uint64_t oldRecord) {
  std::memcpy(e.data(), &clientNumber, sizeof clientNumber);
  std::memcpy(e.data() + 8, &oldRecord, sizeof oldRecord);
}

inline std::span<uint8_t> entryRecord(std::span<uint8_t> e) {
  return e.subspan(kSortKeyWidth);
}

// Ascending client number, then ascending old record number.
inline bool entryLess(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  const double x = entryClientNumber(a), y = entryClientNumber(b);
  if (x != y) return x < y;
  return entryOldRecord(a) < entryOldRecord(b);
}

}  // namespace reorg
