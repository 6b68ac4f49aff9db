// The three client files held open together: the client master qkclient.dta, the client key
// qkclient.key (with the count header of the transaction files) and the name key qkname.key.
// The bundle keeps their full names so that a save on a network can close and reopen them.
#pragma once

#include <string>
#include <string_view>

#include "core/records/record_file.h"

namespace records {

// The one way every program and tool names a file of a directory: dataPath mapped to this
// machine (nativePath) followed by name; a "/" is put between them when the mapped path is a
// directory name that does not end in one.
std::string dataFileName(std::string_view dataPath, std::string_view name);

struct ClientFiles {
  RecordFile master;   // qkclient.dta, 710-byte client records
  RecordFile key;      // qkclient.key, 256-byte key records
  RecordFile nameKey;  // qkname.key, 256-byte key records
  std::string masterName;
  std::string keyName;
  std::string nameKeyName;

  // Opens the three files of the data directory (created empty when missing).
  void open(std::string_view dataPath);
  // Closes and opens the same files again, so that what other stations wrote is seen.
  void reopen();
  void close();
};

}  // namespace records
