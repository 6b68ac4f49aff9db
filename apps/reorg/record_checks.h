// What the reading phase makes of each record of a file being rewritten: kept, dropped as
// deleted, purged (billed and dated up to the purge date), or dropped as damaged (an error
// record, with the reason), and whether a kept record is a billed one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace reorg {

struct PurgeChoice {
  bool purge = false;
  long dateKey = 0;  // the date key of the purge date; transactions at or below it go
};

enum class Verdict { kKeep, kDeleted, kPurged, kError };

struct Classified {
  Verdict verdict = Verdict::kKeep;
  bool keptBilled = false;  // kept with status "D"
  std::string reason;       // kError: why the record is damaged
};

// The highest client number a record may hold.
inline constexpr double kHighestClientNumber = 999999999999.0;

// REQUIRES: 1 <= file <= 6; record holds the file's record length.
Classified classify(int file, std::span<const uint8_t> record, const PurgeChoice& purge);

// True for a whole client number from 1 to 999 999 999 999.
bool validClientNumber(double number);

}  // namespace reorg
