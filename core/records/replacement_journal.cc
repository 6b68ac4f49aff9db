#include "core/records/replacement_journal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"
#include "core/records/refused_file.h"
#include "core/records/safe_open.h"
#include "core/records/suite_file_names.h"

namespace records {
namespace {

constexpr int kLocationJournal = 1501;
constexpr char kSeparator = '\t';
// A commit journals a few dozen lines; a journal far larger is not one.
constexpr size_t kLargestJournal = 1 << 20;
constexpr size_t kLongestFolderName = 64;

void check(int result, const std::string& what) {
  if (result < 0) {
    errorSink().ioFailure(errorNumberFromErrno(-result), kLocationJournal,
                          what + ": " + describeOpenError(-result));
  }
}

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// A folder name a commit puts into the reject folder: letters, digits and "-".
bool isPlainFolderName(std::string_view name) {
  if (name.empty() || name.size() > kLongestFolderName) return false;
  for (char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) return false;
  }
  return true;
}

// Why a line is not one a commit writes; "" when it is.
std::string lineProblem(const JournalLine& line) {
  if (!line.directory) {
    if (line.work != line.target) return "a file put in place of another: " + line.target;
    if (!isSuiteDataFileName(line.target)) return "not a file of the suite: " + line.target;
    return "";
  }
  const std::string prefix = std::string(kRejectParentName) + "/";
  if (!isPlainFolderName(line.work)) return "not a work folder of the suite: " + line.work;
  if (!line.target.starts_with(prefix) || !isPlainFolderName(line.target.substr(prefix.size()))) {
    return "not a reject folder of the suite: " + line.target;
  }
  return "";
}

std::string journalText(const std::vector<JournalLine>& lines) {
  std::string text;
  for (const JournalLine& l : lines) {
    text += l.work + kSeparator + l.target + kSeparator + (l.directory ? "D" : "F") + "\n";
  }
  return text;
}

void writeAll(const std::string& name, const std::string& text) {
  FileIo& io = fileIo();
  removeFile(name, kLocationJournal);
  int fd;
  while ((fd = io.open(name)) < 0) check(fd, "open " + name);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t r =
        io.pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    check(static_cast<int>(r < 0 ? r : 0), "write " + name);
    if (r > 0) done += static_cast<size_t>(r);
  }
  int r;
  while ((r = io.fsync(fd)) < 0) check(r, "sync " + name);
  io.close(fd);
}

// A file to flush before the journal, and the file it replaces ("" for none).
struct Flush {
  std::string name;
  std::string replaced;
};

// Flushes the files (with their lengths) together, each given the rights of what it replaces.
void syncFiles(const std::vector<Flush>& files) {
  FileIo& io = fileIo();
  std::vector<int> fds;
  for (const Flush& f : files) {
    // Opening creates a missing file, and an empty one must never take a target's place.
    while (!fileExists(f.name)) check(-ENOENT, "sync " + f.name);
    int fd;
    while ((fd = io.open(f.name)) < 0) check(fd, "open " + f.name);
    if (!f.replaced.empty()) keepRightsOf(fd, resolveFileName(f.replaced));
    fds.push_back(fd);
  }
  std::vector<int> results(fds.size(), 0);
  io.syncData(fds, results);
  for (size_t i = 0; i < fds.size(); ++i) {
    int r = results[i];
    while (r < 0) {
      check(r, "sync " + files[i].name);
      r = io.fsync(fds[i]);
    }
    io.close(fds[i]);
  }
}

// Renames a work file flushed before the journal over its target; the directory is synced once
// after every rename of the commit.
void moveFlushed(const std::string& work, const std::string& target) {
  const std::string from = resolveFileName(work);
  const std::string into = resolveFileName(target);
  while (!fileExists(from)) check(-ENOENT, "replace " + into + ": no " + from);
  int r;
  while ((r = fileIo().rename(from, into)) < 0) check(r, "rename " + from);
}

// The regular files directly in folder.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st;
    const std::string name = withSlash(folder) + entry->d_name;
    if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

// Makes the reject folder of targetDir a folder of the office (a planted link replaced).
void makeRejectFolder(const std::string& targetDir) {
  const std::string parent = targetDir + std::string(kRejectParentName);
  int r;
  while ((r = makeRealDirectory(parent)) < 0) check(r, "create folder " + parent);
}

void carryOut(const std::string& folder, const std::string& targetDir, const JournalLine& l) {
  const std::string work = folder + l.work;
  const std::string target = targetDir + l.target;
  if (!l.directory) {
    replaceFile(work, target, kLocationJournal);
    return;
  }
  makeRejectFolder(targetDir);
  FileIo& io = fileIo();
  int result;
  while ((result = io.rename(work, target)) < 0) check(result, "rename " + work);
  while ((result = io.syncDirectory(target)) < 0) check(result, "sync folder of " + target);
}

// Why the entries a journal names are not what a commit leaves ("" when they are): a work file
// that is not a regular file, a work folder or reject folder that is not a folder.
std::string entryProblem(const std::string& folder, const std::string& targetDir,
                         const std::vector<JournalLine>& lines) {
  for (const JournalLine& l : lines) {
    struct stat st;
    const std::string work = folder + l.work;
    if (::lstat(work.c_str(), &st) != 0) continue;  // already in place
    if (l.directory ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) {
      return work + ": " + (l.directory ? "not a folder" : "not a regular file");
    }
    const std::string parent = targetDir + std::string(kRejectParentName);
    if (l.directory && ::lstat(parent.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
        !S_ISLNK(st.st_mode)) {
      return parent + ": not a folder";
    }
  }
  return "";
}

// Why the folder's journal cannot be carried out ("" when it can), and its lines.
std::string journalProblem(const std::string& folder, const std::string& targetDir,
                           std::vector<JournalLine>& lines) {
  if (!isRealDirectory(folder)) return withoutTrailingSlash(folder) + ": not a folder";
  std::string text;
  const int read =
      readRegularFile(folder + std::string(kJournalName), text, kLargestJournal, false);
  if (read < 0) return std::string(kJournalName) + ": " + describeOpenError(-read);
  std::string why;
  std::optional<std::vector<JournalLine>> parsed = parseJournal(text, why);
  if (!parsed) return std::string(kJournalName) + ": " + why;
  lines = std::move(*parsed);
  return entryProblem(folder, targetDir, lines);
}

bool hasJournal(const std::string& folder) {
  struct stat st;
  return ::lstat((folder + std::string(kJournalName)).c_str(), &st) == 0;
}

}  // namespace

std::optional<std::vector<JournalLine>> parseJournal(std::string_view text, std::string& why) {
  std::vector<JournalLine> lines;
  if (!text.empty() && text.back() != '\n') {
    why = "last line not ended";
    return std::nullopt;
  }
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t tab1 = line.find(kSeparator);
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find(kSeparator, tab1 + 1);
    const std::string_view kind = tab2 == std::string_view::npos ? "" : line.substr(tab2 + 1);
    if (kind != "F" && kind != "D") {
      why = "line " + std::to_string(lines.size() + 1) + " not a replacement";
      return std::nullopt;
    }
    JournalLine l{std::string(line.substr(0, tab1)),
                  std::string(line.substr(tab1 + 1, tab2 - tab1 - 1)), kind == "D"};
    why = lineProblem(l);
    if (!why.empty()) return std::nullopt;
    lines.push_back(std::move(l));
  }
  return lines;
}

ReplacementJournal::ReplacementJournal(std::string folder, std::string targetDir)
    : folder_(withSlash(std::move(folder))), targetDir_(withSlash(std::move(targetDir))) {}

void ReplacementJournal::stage(const std::string& work, const std::string& target, bool directory) {
  if (!work.starts_with(folder_) || !target.starts_with(targetDir_)) {
    throw std::invalid_argument("replacement outside its folders: " + work + " " + target);
  }
  JournalLine line{withoutTrailingSlash(work.substr(folder_.size())),
                   withoutTrailingSlash(target.substr(targetDir_.size())), directory};
  const std::string problem = lineProblem(line);
  if (!problem.empty()) throw std::invalid_argument("replacement refused: " + problem);
  lines_.push_back(std::move(line));
}

void ReplacementJournal::commit() {
  // Nothing may be put in place that a stop of the machine could leave unwritten.
  std::vector<Flush> files;
  for (const JournalLine& l : lines_) {
    if (!l.directory) {
      files.push_back({folder_ + l.work, targetDir_ + l.target});
      continue;
    }
    for (std::string& name : filesIn(folder_ + l.work)) files.push_back({std::move(name), ""});
  }
  syncFiles(files);
  for (const JournalLine& l : lines_) {
    int r;
    while (l.directory && (r = fileIo().syncDirectory(folder_ + l.work + "/.")) < 0) {
      check(r, "sync folder " + l.work);
    }
    if (l.directory) makeRejectFolder(targetDir_);
  }
  const std::string draft = folder_ + std::string(kJournalDraftName);
  writeAll(draft, journalText(lines_));
  replaceFile(draft, folder_ + std::string(kJournalName), kLocationJournal);
  // Until the target directory is synced the journal stays: a stop before then is completed
  // from it.
  std::string moved;  // a target moved into the target directory, "" while none is
  for (const JournalLine& l : lines_) {
    if (l.directory) {
      carryOut(folder_, targetDir_, l);
    } else {
      moveFlushed(folder_ + l.work, targetDir_ + l.target);
      moved = targetDir_ + l.target;
    }
  }
  int r;
  while (!moved.empty() && (r = fileIo().syncDirectory(moved)) < 0) {
    check(r, "sync folder of " + moved);
  }
  removeFile(folder_ + std::string(kJournalName), kLocationJournal);
  lines_.clear();
}

WorkFolderRecovery recoverWorkFolder(const std::string& folder, const std::string& targetDir) {
  const std::string dir = withSlash(folder);
  const std::string into = withSlash(targetDir);
  struct stat st;
  if (::lstat(withoutTrailingSlash(dir).c_str(), &st) != 0) return {};
  std::vector<JournalLine> lines;
  if (S_ISDIR(st.st_mode) && !hasJournal(dir)) {
    int r;
    while ((r = removeTree(dir)) < 0) check(r, "remove " + dir);
    return {WorkFolderRecovery::Kind::kRemoved, ""};
  }
  const std::string problem = journalProblem(dir, into, lines);
  if (!problem.empty()) return {WorkFolderRecovery::Kind::kRefused, setAsideRefused(dir, problem)};
  for (const JournalLine& l : lines) {
    struct stat entry;
    if (::lstat((dir + l.work).c_str(), &entry) == 0) carryOut(dir, into, l);
  }
  removeFile(dir + std::string(kJournalName), kLocationJournal);
  int r;
  while ((r = removeTree(dir)) < 0) check(r, "remove " + dir);
  return {WorkFolderRecovery::Kind::kCompleted, ""};
}

std::string describeWorkFolder(const std::string& folder, const std::string& targetDir) {
  const std::string dir = withSlash(folder);
  const std::string name = withoutTrailingSlash(dir);
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0) return "";
  if (S_ISDIR(st.st_mode) && !hasJournal(dir)) {
    return name +
           ": the work folder of a stopped reorganization; the next start of any program "
           "removes it";
  }
  std::vector<JournalLine> lines;
  const std::string problem = journalProblem(dir, withSlash(targetDir), lines);
  if (!problem.empty()) {
    return name + ": a replacement journal the next start of any program refuses (" + problem +
           ") and sets aside";
  }
  return name + ": a reorganization stopped while it put its " + std::to_string(lines.size()) +
         " new files in place; the next start of any program completes the replacement";
}

}  // namespace records
