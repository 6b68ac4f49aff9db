// Several files put in place of their targets as one step. Each new file is built in a work
// folder; commit syncs every one of them, writes the journal there (each work file with its
// target; written under another name, synced and renamed, so it is complete or absent), then
// replaces each target atomically (replaceFile: sync, rename over, sync the directory) and
// removes the journal. A program stopped before the journal leaves every old file; one stopped
// after it leaves a journal that recoverWorkFolder carries out at the next start, so that the
// targets are either all old or all new.
//
// The journal names its files relative to the work folder and the target directory, one line
// each: work name, tab, target name, tab, "F" (a file) or "D" (a folder). Since anybody who can
// write the data directory can write a journal, one is carried out only when every line names
// what a commit writes: a suite data file put in place of the file of the same name, or a folder
// put into the reject folder under a name of letters, digits and "-".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/reject_folder.h"

namespace records {

inline constexpr std::string_view kJournalName = "journal.txt";
inline constexpr std::string_view kJournalDraftName = "journal.tmp";

struct JournalLine {
  std::string work;    // in the work folder
  std::string target;  // in the target directory
  bool directory = false;
  bool operator==(const JournalLine&) const = default;
};

// The lines of a journal's text, or nothing with why set when a line is not one a commit writes.
std::optional<std::vector<JournalLine>> parseJournal(std::string_view text, std::string& why);

class ReplacementJournal {
 public:
  // folder: the work folder that holds the journal (and the work files); targetDir: the
  // directory of the targets.
  ReplacementJournal(std::string folder, std::string targetDir);

  // Adds a file (or a folder, directory = true) to be put in place of target; full names.
  // REQUIRES: work lies in the work folder and target in the target directory, named as
  // parseJournal accepts (else std::invalid_argument).
  void stage(const std::string& work, const std::string& target, bool directory = false);
  // Syncs the staged files, journals them, carries them out and removes the journal.
  void commit();

 private:
  std::string folder_;     // ends with "/"
  std::string targetDir_;  // ends with "/"
  std::vector<JournalLine> lines_;
};

// What recoverWorkFolder found.
struct WorkFolderRecovery {
  enum class Kind { kNone, kCompleted, kRemoved, kRefused } kind = Kind::kNone;
  std::string reason;  // kRefused: why, and where the folder was set aside
};

// What a stopped commit left in folder (a work folder in targetDir): a journal is carried out;
// a folder without one (a run stopped before its commit) is removed, none of its links
// followed; a journal that names anything else, or a folder, journal or work file that is not
// what a commit makes (a link, a FIFO), is refused: the folder is set aside (refused_file.h)
// and nothing is acted on.
WorkFolderRecovery recoverWorkFolder(const std::string& folder, const std::string& targetDir);

// What qkcheck tells about the work folder without changing anything: "" when there is none,
// else a line saying whether a replacement is pending (completed by the next start of any
// program), a stopped run's folder waits to be removed, or the journal would be refused.
std::string describeWorkFolder(const std::string& folder, const std::string& targetDir);

}  // namespace records
