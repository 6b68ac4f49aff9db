// The entries of the record sort: the client number and old record number that order them,
// followed by the whole record as read, so that the writing phase streams the records in order
// without reading the source file again.
//
// OFFSET WIDTH DESCRIPTION
//      0     8  client number: the bits of the double, high byte first
//      8     8  old record number, high byte first
//     16     L  the record
// The sort compares the first 16 bytes byte by byte: for the client numbers of kept records
// (whole numbers from 1 on) that is ascending client number, then ascending old record number.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace reorg {

inline constexpr size_t kSortKeyWidth = 16;
// The memory a run of the record sort (and of its line sort) holds at most: a file whose
// entries fit is sorted in memory, a larger one in runs of this size. The name sort keeps its
// runs of 180 entries.
inline constexpr size_t kRecordRunBytes = 16 * 1024 * 1024;
inline constexpr size_t kNameRunEntries = 180;

// The entries of entryLength bytes a run of the record sort holds.
inline constexpr size_t recordRunEntries(size_t entryLength) {
  return kRecordRunBytes / entryLength;
}

// A 64-bit value at bytes, high byte first.
inline uint64_t bigEndian(const uint8_t* bytes) {
  uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v = (v << 8) | bytes[k];
  return v;
}

inline void putBigEndian(uint8_t* bytes, uint64_t v) {
  for (int k = 7; k >= 0; --k) {
    bytes[k] = static_cast<uint8_t>(v);
    v >>= 8;
  }
}

inline double entryClientNumber(std::span<const uint8_t> e) {
  const uint64_t bits = bigEndian(e.data());
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline uint64_t entryOldRecord(std::span<const uint8_t> e) {
  return bigEndian(e.data() + 8);
}

// REQUIRES: clientNumber > 0.
inline void setEntryKey(std::span<uint8_t> e, double clientNumber, uint64_t oldRecord) {
  uint64_t bits;
  std::memcpy(&bits, &clientNumber, sizeof bits);
  putBigEndian(e.data(), bits);
  putBigEndian(e.data() + 8, oldRecord);
}

inline std::span<uint8_t> entryRecord(std::span<uint8_t> e) {
  return e.subspan(kSortKeyWidth);
}

}  // namespace reorg
