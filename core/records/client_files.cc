/*
 * Builds the full names of the three client files once, in open, and leaves the opening itself to
 * reopen, which needs nothing but those stored names.
 */
#include "core/records/client_files.h"

#include "core/records/file_catalogue.h"
#include "core/records/native_path.h"

namespace records {

std::string dataFileName(std::string_view dataPath, std::string_view name) {
  std::string full = nativePath(dataPath);
  // An empty mapped path gets no slash, so the name stays relative instead of pointing at the
  // root.
  if (!full.empty() && full.back() != '/') full += '/';
  full += name;
  return full;
}

void ClientFiles::open(std::string_view dataPath) {
  masterName = dataFileName(dataPath, kClientFileName);
  keyName = dataFileName(dataPath, kClientKeyFileName);
  nameKeyName = dataFileName(dataPath, kNameKeyFileName);
  reopen();
}

void ClientFiles::reopen() {
  close();
  master.open(masterName, kClientRecordLength);
  key.open(keyName, kClientKeyRecordLength);
  nameKey.open(nameKeyName, kNameKeyRecordLength);
}

void ClientFiles::close() {
  master.close();
  key.close();
  nameKey.close();
}

}  // namespace records
