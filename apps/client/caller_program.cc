/*
 * Finds the entry program to return to by comparing when the station's fee and cost scan files
 * were last written.
 */
#include "apps/client/caller_program.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/records/record_file.h"
#include "core/records/transaction_files.h"

namespace client {
namespace {

// The time the scan file of a kind was last written; nothing when the station has none.
std::optional<std::filesystem::file_time_type> scanTime(const console::Frame& frame,
                                                        records::TransactionKind kind) {
  const std::string name = records::resolveFileName(
      records::scanFileName(frame.handover().dataPath(), kind, frame.stationSuffix()));
  // With an error code, a missing or unreadable file gives no time instead of an exception.
  std::error_code error;
  const auto time = std::filesystem::last_write_time(name, error);
  if (error) return std::nullopt;
  return time;
}

}  // namespace

std::string callerProgram(const console::Frame& frame) {
  const auto fee = scanTime(frame, records::TransactionKind::kFee);
  const auto cost = scanTime(frame, records::TransactionKind::kCost);
  // Equal times go to the fee entry; the cost entry wins only when its file is strictly newer or
  // the only one.
  if (fee && (!cost || *fee >= *cost)) return std::string(kFeeEntryProgram);
  if (cost) return std::string(kCostEntryProgram);
  return "";
}

}  // namespace client
