// The code tables the fee entry keeps open for the whole run: timekeepers with their short-code
// index, categories, and the client rate file, whose record count says whether it is in use.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records/record_file.h"

namespace fee {

struct FeeTables {
  records::RecordFile timekeepers;    // qkempl.dta
  records::RecordFile timekeeperKey;  // qkempl.key
  records::RecordFile categories;     // qkcat.dta
  records::RecordFile clientRates;    // qkclrate.dta
  uint64_t clientRateCount = 0;       // record 1 of qkclrate.dta; 0 = client rates not used

  // Opens the client rate file and reads its count.
  void openClientRates(std::string_view dataPath);
  // Opens the timekeeper and category files.
  void openCodeTables(std::string_view dataPath);
};

}  // namespace fee
