// Leaving an entry screen for client maintenance (qxedclnt) and coming back: the transaction
// being entered is kept in the station's scan file with the client number typed so far, and the
// client number chosen there comes back through handoverClientNumber with programOption + 100.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/console/frame.h"

namespace entry {

inline constexpr std::string_view kClientMaintenanceProgram = "qxedclnt";
inline constexpr std::string_view kRefusalText = "ADD/CHANGE/DELETE CLIENT PASSWORD PROTECTED";
inline constexpr int kResumeOptionOffset = 100;

// Whether this user may start client maintenance from an entry screen.
bool clientMaintenanceAllowed(const console::Frame& frame);

// Shows "...LOADING PROGRAM...", closes every file, writes transaction with clientNumber in its
// first 8 bytes as record 1 of the scan file, hands the number over, adds 100 to programOption
// and starts qxedclnt. Never returns.
[[noreturn]] void startClientMaintenance(console::Frame& frame,
                                         std::span<const uint8_t> transaction, double clientNumber,
                                         const std::string& scanName);

// With programOption at 100 or more: takes 100 off it, reads record 1 of the scan file into
// transaction and puts handoverClientNumber into its first 8 bytes; returns that number (0 when
// the scan file holds no record, and then transaction is left as it was). Returns nothing when
// the program was not started from client maintenance.
std::optional<double> resumeFromClientMaintenance(console::Frame& frame,
                                                  std::span<uint8_t> transaction,
                                                  const std::string& scanName);

}  // namespace entry
