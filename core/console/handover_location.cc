#include "core/console/handover_location.h"

#include <filesystem>

#include "core/records/client_files.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// The directory as the file system names it (links followed); path as given when it is none.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  const fs::path canonical = fs::canonical(path, error);
  return error ? path.lexically_normal() : canonical;
}

}  // namespace

std::string handoverElsewhereWarning(const std::string& handoverFile,
                                     const HandoverValues& values) {
  fs::path own = fs::path(handoverFile).parent_path();
  if (own.empty()) own = ".";
  const std::string ownPrefix = own.string() + "/";
  if (!records::fileExists(records::dataFileName(ownPrefix, records::kClientFileName))) return {};
  const std::string named = records::dataFileName(values.dataPath(), "");
  if (resolved(own) == resolved(named.empty() ? fs::path(".") : fs::path(named))) return {};
  return "the hand-over file " + handoverFile + " lies in the data directory " + ownPrefix +
         " but names the data directory " + values.dataPath() +
         ": this run works on the files there. Start a copy of an office with --data " + ownPrefix +
         " or with a hand-over file whose paths name the copy.";
}

}  // namespace console
