#include "core/console/stopped_reorganization.h"

#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"
#include "core/records/replacement_journal.h"

namespace console {

void completeStoppedReorganization(Frame& frame) {
  const std::string folder = frame.dataFile(records::kReorgWorkFolderName);
  if (!records::fileExists(folder + "/" + std::string(records::kJournalName))) return;
  // Lock 1 whatever the network type: a station that shares the directory without it must not
  // see the files while they are put in place.
  records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
  records::completeReplacement(folder);
  records::releaseLock(records::kLockSuiteData, records::kNetworkFileLogging);
}

}  // namespace console
