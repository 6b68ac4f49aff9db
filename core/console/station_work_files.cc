/*
 * Builds the names of a station's work files from a fixed table and the frame's station suffix,
 * and deletes the files so named.
 */
#include "core/console/station_work_files.h"

#include <unistd.h>

#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace console {

std::vector<std::string> stationWorkFiles(const Frame& frame) {
  // A kind of work file missing from this table is neither listed nor removed.
  struct WorkFile {
    std::string_view prefix;
    std::string_view extension;
  } constexpr kWorkFiles[] = {
      {records::kFeeScanPrefix, ".dta"},       {records::kCostScanPrefix, ".dta"},
      {records::kStationLedgerPrefix, ".dta"}, {records::kSortPrefix, ".dta"},
      {records::kReportOrderPrefix, ".key"},   {records::kReportTempPrefix, ".dta"}};
  std::vector<std::string> names;
  for (const WorkFile& file : kWorkFiles) {
    names.push_back(frame.dataFile(
        records::stationFileName(file.prefix, frame.stationSuffix(), file.extension)));
  }
  return names;
}

void removeStationWorkFiles(const Frame& frame) {
  // The result of unlink is ignored, so a file that was never made does not keep the others from
  // being removed.
  for (const std::string& name : stationWorkFiles(frame)) {
    ::unlink(records::resolveFileName(name).c_str());
  }
}

}  // namespace console
