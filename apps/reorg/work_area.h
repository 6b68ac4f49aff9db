// The work folder of a reorganization run (qkreorg.wrk in the data directory) and the journal
// that puts its new files in place. Every new file of a run is built in the work folder while
// the old files stay untouched; commit then writes the journal (the list of work file and
// target pairs, complete or absent: it is written under another name, synced and renamed) and
// renames each new file over its target. A run stopped before the journal leaves every old
// file; a run stopped after it leaves a journal that recover completes, so that whatever the
// moment of the stop, the next start sees either all old files or all new ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reorg {

inline constexpr std::string_view kWorkFolderName = "qkreorg.wrk";
inline constexpr std::string_view kJournalName = "journal.txt";
inline constexpr std::string_view kJournalWorkName = "journal.tmp";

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

  // The full name of a file in the work folder.
  std::string workFile(std::string_view name) const;
  // The full name of a file in the data directory.
  std::string dataFile(std::string_view name) const;

  // Adds a file (or a folder, directory = true) to be put in place of target by commit.
  void stage(std::string work, std::string target, bool directory = false);
  // Journals the staged replacements, carries them out and removes the work folder.
  void commit();

 private:
  struct Replacement {
    std::string work;
    std::string target;
    bool directory = false;
  };

  void writeJournal();
  static void carryOut(const Replacement& r);
  std::vector<Replacement> readJournal() const;

  std::string dataPath_;
  std::string folder_;  // ends with "/"
  std::vector<Replacement> staged_;
};

}  // namespace reorg
