/*
 * Maps a root letter and a file name to a record length, by exact match in a fixed table for
 * ledger files and by name pattern for a station's pending file.
 */
#include "core/records/booking_files.h"

#include <utility>

#include "core/records/general_ledger_layout.h"
#include "core/records/pending_booking.h"
#include "core/records/suite_file_names.h"

namespace records {

size_t bookingFileRecordLength(char root, std::string_view name) {
  using namespace gl;
  static constexpr std::pair<std::string_view, size_t> kLedgerFiles[] = {
      {kAccountKeyFileName, kAccountKeyRecordLength},
      {kAccountFileName, kAccountRecordLength},
      {kJournalNameFileName, kJournalNameRecordLength},
      {kJournalCountFileName, kJournalCountRecordLength},
      {kJournalLineFileName, kJournalLineRecordLength},
      {kVerificationFileName, gl::kVerificationRecordLength},
      {kControlFileName, kControlRecordLength}};
  // This branch returns before the table is reached, so a ledger file name under the data root
  // gives 0 unless it fits the pending pattern.
  if (root == kDataRoot) {
    const bool pending = isStationFileName(name, pending_booking::kPendingPrefix, ".dta");
    return pending ? pending_booking::kPendingRecordLength : 0;
  }
  if (root != kLedgerRoot) return 0;
  for (const auto& [file, length] : kLedgerFiles) {
    if (file == name) return length;
  }
  return 0;
}

}  // namespace records
