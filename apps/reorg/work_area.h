// The work folder of a reorganization run (qkreorg.wrk in the data directory), where every new
// file of the run is built while the old files stay untouched, and from where the replacement
// journal of the record layer puts them all in place at once.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "core/records/replacement_journal.h"

namespace reorg {

class WorkArea {
 public:
  explicit WorkArea(std::string dataPath);

  // Completes the replacement a stopped run journalled, then removes what any stopped run left.
  // True when a journal was completed.
  bool recover();
  // Creates the empty work folder (what an earlier run left is removed first).
  void create();
  // Removes the work folder and everything in it; never reports a failure.
  void discard() noexcept;

  // The full name of a file in the work folder. The folder must still be the one create made
  // (not renamed away with a link put in its place), else the run stops (error 76).
  std::string workFile(std::string_view name) const;
  // The full name of a file in the data directory.
  std::string dataFile(std::string_view name) const;

  // Adds a file (or a folder, directory = true) to be put in place of target by commit.
  void stage(std::string work, std::string target, bool directory = false);
  // Journals the staged replacements, carries them out and removes the work folder.
  void commit();

 private:
  std::string dataPath_;
  std::string folder_;  // ends with "/"
  records::ReplacementJournal journal_;
  dev_t device_ = 0;  // the folder create made, as lstat saw it
  ino_t inode_ = 0;
};

}  // namespace reorg
