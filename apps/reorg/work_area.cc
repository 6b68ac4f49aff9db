/*
 * Names everything a run writes inside one folder, and lets the journal kept there swap finished
 * files into place. A run calls create, stages its files, then commits. recover has to come before
 * create, which deletes whatever the folder holds.
 */
#include "apps/reorg/work_area.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/records/client_files.h"
#include "core/records/error_sink.h"
#include "core/records/file_catalogue.h"

namespace reorg {
namespace {

constexpr int kLocationWorkFolder = 7101;

}  // namespace

WorkArea::WorkArea(std::string dataPath)
    : dataPath_(std::move(dataPath)),
      folder_(records::dataFileName(dataPath_, records::kReorgWorkFolderName) + "/"),
      journal_(folder_) {}

std::string WorkArea::workFile(std::string_view name) const {
  return folder_ + std::string(name);
}

std::string WorkArea::dataFile(std::string_view name) const {
  return records::dataFileName(dataPath_, name);
}

bool WorkArea::recover() {
  // Has to precede discard, which would delete the journal of the stopped run.
  const bool journalled = records::completeReplacement(folder_);
  discard();
  return journalled;
}

void WorkArea::create() {
  discard();
  // An existing folder counts as success, since discard may have failed silently; another error
  // goes to the error sink before the next try.
  while (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
    records::errorSink().ioFailure(records::errorNumberFromErrno(errno), kLocationWorkFolder,
                                   "create folder " + folder_ + ": " + std::strerror(errno));
  }
  journal_ = records::ReplacementJournal(folder_);
}

void WorkArea::discard() noexcept {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void WorkArea::stage(std::string work, std::string target, bool directory) {
  journal_.stage(std::move(work), std::move(target), directory);
}

void WorkArea::commit() {
  journal_.commit();
  // Comes after the replacement, because the staged work files lie in this folder.
  discard();
}

}  // namespace reorg
