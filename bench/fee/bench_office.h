// A small office for the fee benchmarks, written through the record layer: five clients with
// their keys and chains, one timekeeper, one category and one transaction code.
#pragma once

#include <string>

namespace feebench {

// Writes the office into dir (which must exist and end in "/").
void writeBenchOffice(const std::string& dir);

inline constexpr int kBenchClients = 5;
inline constexpr double kFirstClient = 3001;

}  // namespace feebench
