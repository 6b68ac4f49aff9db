/*
 * Puts staged files and folders in place of their targets, driven by a text journal with one
 * tab-separated line per replacement. commit writes the staged lines to a draft, renames it to the
 * journal name, and carries out each line through parse and carryOut. completeReplacement reads
 * the same lines from disk, so both paths share one format and one way of replacing.
 */
#include "core/records/replacement_journal.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace records {
namespace {

constexpr int kLocationJournal = 1501;
constexpr char kSeparator = '\t';

// Takes a negative errno value as failure. Callers sit in loops, so when ioFailure returns, the
// failed step is tried again.
void check(int result, const std::string& what) {
  if (result < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-result), kLocationJournal,
                          what + ": " + std::strerror(-result));
  }
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// An empty folder stays empty, so the journal name is then relative to the current directory, not
// to the root.
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

struct Replacement {
  std::string work;
  std::string target;
  bool directory = false;
};

void carryOut(const Replacement& r) {
  if (!r.directory) {
    replaceFile(r.work, r.target, kLocationJournal);
    return;
  }
  const std::string parent = std::filesystem::path(r.target).parent_path().string();
  // EEXIST counts as success. Only the last folder level is created; the ones above it must exist.
  while (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) {
    check(-errno, "create folder " + parent);
  }
  FileIo& io = fileIo();
  int result;
  while ((result = io.rename(r.work, r.target)) < 0) check(result, "rename " + r.work);
  while ((result = io.syncDirectory(r.target)) < 0) check(result, "sync folder of " + r.target);
}

// Splits "work, tab, target, tab, D or F", so neither path may contain a tab or a line feed.
Replacement parse(const std::string& line) {
  std::istringstream fields(line);
  Replacement r;
  std::string kind;
  std::getline(fields, r.work, kSeparator);
  std::getline(fields, r.target, kSeparator);
  std::getline(fields, kind);
  r.directory = kind == "D";
  return r;
}

void writeAll(const std::string& name, const std::string& text) {
  FileIo& io = fileIo();
  // Writing starts at offset 0 and nothing here truncates, so a longer old draft would leave its
  // tail behind the new text.
  removeFile(name, kLocationJournal);
  int fd;
  while ((fd = io.open(name)) < 0) check(fd, "open " + name);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t r =
        io.pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    check(static_cast<int>(r < 0 ? r : 0), "write " + name);
    // A short write moves the offset on by what was written; a failed one repeats from the same
    // offset.
    if (r > 0) done += static_cast<size_t>(r);
  }
  int r;
  while ((r = io.fsync(fd)) < 0) check(r, "sync " + name);
  io.close(fd);
}

}  // namespace

ReplacementJournal::ReplacementJournal(std::string folder)
    : folder_(withSlash(std::move(folder))) {}

void ReplacementJournal::stage(std::string work, std::string target, bool directory) {
  lines_.push_back(work + kSeparator + target + kSeparator + (directory ? "D" : "F"));
}

void ReplacementJournal::commit() {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  const std::string draft = folder_ + std::string(kJournalDraftName);
  writeAll(draft, text);
  // From this rename on, a stop is finished by completeReplacement; before it, no target has been
  // touched.
  replaceFile(draft, folder_ + std::string(kJournalName), kLocationJournal);
  for (const std::string& line : lines_) carryOut(parse(line));
  removeFile(folder_ + std::string(kJournalName), kLocationJournal);
  lines_.clear();
}

bool completeReplacement(const std::string& folder) {
  const std::string journal = withSlash(folder) + std::string(kJournalName);
  if (!exists(journal)) return false;
  std::ifstream in(journal);
  std::string line;
  while (std::getline(in, line)) {
    const Replacement r = parse(line);
    // A work file already renamed no longer exists, so replacements made before the stop are
    // skipped.
    if (!r.work.empty() && exists(r.work)) carryOut(r);
  }
  removeFile(journal, kLocationJournal);
  return true;
}

}  // namespace records
