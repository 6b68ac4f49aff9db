// The hand-over values a tool works with: those of the menu's hand-over file over the standalone
// defaults, or for a data directory the standalone values (with the station when given); and
// the three options that name the office on a tool's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/console/handover_values.h"

namespace tools {

// REQUIRES: exactly one of handoverFile and dataDir is not empty. Throws
// console::HandoverFileError for a malformed hand-over file.
console::HandoverValues officeValues(const std::string& handoverFile, const std::string& dataDir,
                                     std::optional<int> station);

// A command line a tool refuses (exit 64), with the message that says why.
struct UsageError {
  std::string message;
};

// --handover FILE, --data DIR and --station N (with --data), as every tool that reads an office
// takes them.
struct OfficeOptions {
  std::string handoverFile;
  std::string dataDir;
  std::optional<int> station;

  // Takes args[i] and its value when it is one of the three (i then at the value); false for any
  // other argument. Throws UsageError for a missing or bad value.
  bool take(const std::vector<std::string>& args, size_t& i);
  // Throws UsageError unless exactly one of --handover and --data was given.
  void check() const;
  console::HandoverValues values() const { return officeValues(handoverFile, dataDir, station); }
};

}  // namespace tools
