/*
 * Carries a half-typed transaction across a change of program: the record goes into the scan file,
 * the client number and a raised option into the handover. Both functions need the same scanName
 * and transaction size, because that size is the scan file's record length.
 */
#include "apps/entry/maintenance_visit.h"

#include <algorithm>
#include <vector>

#include "apps/entry/screen_text.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"
#include "core/records/scan_file.h"

namespace entry {
namespace {

constexpr int kLoadingPosition = 1529;
constexpr std::string_view kLoadingText = "...LOADING PROGRAM...";
constexpr size_t kClientNumberOffset = 0;  // every transaction layout begins with it

}  // namespace

bool clientMaintenanceAllowed(const console::Frame& frame) {
  return frame.handover().clientMaintenanceAllowed();
}

void startClientMaintenance(console::Frame& frame, std::span<const uint8_t> transaction,
                            double clientNumber, const std::string& scanName) {
  frame.clearScreen();
  writeHighlight(frame, kLoadingPosition, kLoadingText);
  // Closing comes before scan is opened, and scan is closed before the program starts, because
  // startSiblingProgram does not come back to do it.
  records::RecordFile::closeAll();
  records::RecordFile scan;
  scan.open(scanName, transaction.size());
  std::vector<uint8_t> saved(transaction.begin(), transaction.end());
  records::setMbfDouble(saved, kClientNumberOffset, clientNumber);
  records::writeScan(scan, saved);
  scan.close();
  frame.handover().setHandoverClientNumber(clientNumber);
  frame.handover().setProgramOption(frame.handover().programOption() + kResumeOptionOffset);
  frame.startSiblingProgram(kClientMaintenanceProgram);
}

std::optional<double> resumeFromClientMaintenance(console::Frame& frame,
                                                  std::span<uint8_t> transaction,
                                                  const std::string& scanName) {
  int option = frame.handover().programOption();
  if (option < kResumeOptionOffset) return std::nullopt;
  // An option of 3 leaves as 103 and is 3 again here, even when the scan file proves empty, so a
  // second visit starts from 3.
  frame.handover().setProgramOption(option - kResumeOptionOffset);
  records::RecordFile scan;
  scan.open(scanName, transaction.size());
  bool saved = records::readScan(scan);
  if (saved) std::copy_n(scan.buffer().begin(), transaction.size(), transaction.begin());
  scan.close();
  if (!saved) return 0.0;
  double clientNumber = frame.handover().handoverClientNumber();
  // This must follow the copy, whose first bytes still hold the client number from before the
  // visit.
  records::setMbfDouble(transaction, kClientNumberOffset, clientNumber);
  return clientNumber;
}

}  // namespace entry
