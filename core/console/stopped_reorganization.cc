#include "core/console/stopped_reorganization.h"

#include <sys/stat.h>

#include <iostream>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"
#include "core/records/replacement_journal.h"

namespace console {

void completeStoppedReorganization(Frame& frame) {
  const std::string folder = frame.dataFile(records::kReorgWorkFolderName);
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0) return;
  // Lock 1 whatever the network type: a station that shares the directory without it must not
  // see the files while they are put in place, and a reorganization holds it from the making of
  // its work folder to the end of its commit, so a folder found under the lock is a stopped one.
  records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
  const records::WorkFolderRecovery r = records::recoverWorkFolder(folder, frame.dataFile(""));
  records::releaseLock(records::kLockSuiteData, records::kNetworkFileLogging);
  if (r.kind == records::WorkFolderRecovery::Kind::kRefused) std::cerr << r.reason << "\n";
}

}  // namespace console
