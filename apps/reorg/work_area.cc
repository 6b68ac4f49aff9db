/*
 * Manages the folder in which a run builds its new files, and the journal that later puts them in
 * place. A run calls create, builds files under the names workFile gives, stages them and ends
 * with commit. create remembers the folder's device and inode, and workFile compares them each
 * time it gives out a name.
 */
#include "apps/reorg/work_area.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/records/client_files.h"
#include "core/records/error_sink.h"
#include "core/records/file_catalogue.h"
#include "core/records/safe_open.h"

namespace reorg {
namespace {

constexpr int kLocationWorkFolder = 7101;

void failed(int err, const std::string& what) {
  records::errorSink().ioFailure(records::errorNumberFromErrno(err), kLocationWorkFolder,
                                 what + ": " + records::describeOpenError(err));
}

}  // namespace

// Members are initialized in the order the class declares them, so dataPath_ must stay ahead of
// folder_, and both ahead of journal_.
WorkArea::WorkArea(std::string dataPath)
    : dataPath_(std::move(dataPath)),
      folder_(records::dataFileName(dataPath_, records::kReorgWorkFolderName) + "/"),
      journal_(folder_, records::dataFileName(dataPath_, "")) {}

std::string WorkArea::workFile(std::string_view name) const {
  struct stat st;
  // A device_ of 0 means create has recorded no folder yet, and nothing is checked. The slash is
  // taken off because lstat on a name ending in one would follow a link. If the error sink
  // returns, the folder is examined again.
  while (device_ != 0 && (::lstat(records::withoutTrailingSlash(folder_).c_str(), &st) != 0 ||
                          !S_ISDIR(st.st_mode) || st.st_dev != device_ || st.st_ino != inode_)) {
    records::errorSink().ioFailure(records::kErrPathNotFound, kLocationWorkFolder,
                                   folder_ + " is no longer the work folder this run made");
  }
  return folder_ + std::string(name);
}

std::string WorkArea::dataFile(std::string_view name) const {
  return records::dataFileName(dataPath_, name);
}

bool WorkArea::recover() {
  const records::WorkFolderRecovery r =
      records::recoverWorkFolder(folder_, records::dataFileName(dataPath_, ""));
  // A refused recovery is only printed; the caller gets false, as when there was nothing to
  // complete.
  if (r.kind == records::WorkFolderRecovery::Kind::kRefused) std::cerr << r.reason << "\n";
  return r.kind == records::WorkFolderRecovery::Kind::kCompleted;
}

void WorkArea::create() {
  // Made anew: whatever lies under the name (an earlier run's folder, a planted link) is
  // removed first, and a folder that appears in between is not taken over.
  for (;;) {
    discard();
    if (::mkdir(folder_.c_str(), 0777) == 0) break;
    if (errno != EEXIST) failed(errno, "create folder " + folder_);
  }
  records::adoptDirectoryRights(folder_);
  struct stat st;
  if (::lstat(records::withoutTrailingSlash(folder_).c_str(), &st) == 0) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
  // The journal is replaced here, so files must be staged after create.
  journal_ = records::ReplacementJournal(folder_, records::dataFileName(dataPath_, ""));
}

void WorkArea::discard() noexcept {
  records::removeTree(folder_);
}

void WorkArea::stage(std::string work, std::string target, bool directory) {
  journal_.stage(work, target, directory);
}

void WorkArea::commit() {
  // The folder holds the staged files, so it may go only after the journal has put them in place.
  journal_.commit();
  discard();
}

}  // namespace reorg
