// Several files put in place of their targets as one step. Each new file is built in a work
// folder; commit writes the journal there (each work file with its target; written under
// another name, synced and renamed, so it is complete or absent), then replaces each target
// atomically (replaceFile: sync, rename over, sync the directory) and removes the journal. A
// program stopped before the journal leaves every old file; one stopped after it leaves a
// journal that completeReplacement carries out at the next start, so that the targets are
// either all old or all new.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace records {

inline constexpr std::string_view kJournalName = "journal.txt";
inline constexpr std::string_view kJournalDraftName = "journal.tmp";

class ReplacementJournal {
 public:
  // folder: the work folder that holds the journal (and, usually, the work files).
  explicit ReplacementJournal(std::string folder);

  // Adds a file (or a folder, directory = true; its target's parent is created) to be put in
  // place of target.
  void stage(std::string work, std::string target, bool directory = false);
  // Journals the staged replacements, carries them out and removes the journal.
  void commit();

 private:
  std::string folder_;  // ends with "/"
  std::vector<std::string> lines_;
};

// Carries out the replacements a stopped commit journalled in folder and removes the journal;
// false when there is none.
bool completeReplacement(const std::string& folder);

}  // namespace records
