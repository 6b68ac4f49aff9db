#include "core/records/replacement_journal.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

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

// Renames a work file that was flushed before the journal over its target; the folder is synced
// once after every rename of the commit.
void moveFlushed(const Replacement& r) {
  const std::string work = resolveFileName(r.work);
  const std::string into = resolveFileName(r.target);
  while (!exists(work)) {
    errorSink().ioFailure(kErrFileNotFound, kLocationJournal, "replace " + into + ": no " + work);
  }
  int result;
  while ((result = fileIo().rename(work, into)) < 0) check(result, "rename " + work);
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

// The regular files of a replacement: the work file, or every file within a work folder.
std::vector<std::string> filesOf(const Replacement& r) {
  if (!r.directory) return {r.work};
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(r.work, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path().string());
  }
  return files;
}

// Makes every work file durable, all flushed at once, before the journal names them: a journal
// found after a stop of the machine must never put a file in place that the disk never got.
// A missing work file is left to the replacement, which reports it.
void flushWorkFiles(const std::vector<std::string>& lines) {
  FileIo& io = fileIo();
  std::vector<std::string> names;
  std::vector<int> fds;
  for (const std::string& line : lines) {
    for (const std::string& name : filesOf(parse(line))) {
      if (!exists(name)) continue;
      int fd;
      while ((fd = io.open(name)) < 0) check(fd, "open " + name);
      names.push_back(name);
      fds.push_back(fd);
    }
  }
  std::vector<int> results(fds.size());
  io.syncData(fds, results);
  for (size_t i = 0; i < fds.size(); ++i) {
    while (results[i] < 0) {
      check(results[i], "sync " + names[i]);
      results[i] = io.fsync(fds[i]);
    }
    io.close(fds[i]);
  }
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
  flushWorkFiles(lines_);
  const std::string draft = folder_ + std::string(kJournalDraftName);
  writeAll(draft, text);
  replaceFile(draft, folder_ + std::string(kJournalName), kLocationJournal);
  // Until the folders are synced the journal stays: a stop before then is completed from it.
  std::map<std::string, std::string> folders;  // each folder, by one target in it
  for (const std::string& line : lines_) {
    const Replacement r = parse(line);
    if (r.directory) {
      carryOut(r);
    } else {
      moveFlushed(r);
      folders.emplace(std::filesystem::path(r.target).parent_path().string(), r.target);
    }
  }
  for (const auto& [folder, target] : folders) {
    int result;
    while ((result = fileIo().syncDirectory(target)) < 0) check(result, "sync folder of " + target);
  }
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
