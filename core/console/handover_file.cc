/*
 * Reads the hand-over file, one "NUMBER NAME = VALUE" line per entry, and writes it back with as
 * little change as possible. parse keeps every line with its ending and notes in lineOf_ which
 * line holds which entry. valuesOver lays the entries found over defaults, and rewritten replaces
 * or adds only the lines of entries that changed. writeHandoverFile then puts a text in place
 * through a work file and a rename.
 */
#include "core/console/handover_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "core/records/safe_open.h"

namespace console {
namespace {

constexpr std::string_view kSeparator = " = ";
// Far above the few kilobytes of a real hand-over file; what is larger is not one.
constexpr size_t kLargestHandoverFile = 1 << 20;

// The entry number of a line, checked against its name; throws for a malformed line.
int entryOf(std::string_view line, int lineNumber) {
  // The lambda always throws; its int return type only lets callers write "return refuse(...)" in
  // a function that returns int.
  auto refuse = [lineNumber](const std::string& why) -> int {
    throw HandoverFileError(lineNumber, "line " + std::to_string(lineNumber) + ": " + why);
  };
  size_t blank = line.find(' ');
  int entry = 0;
  std::string_view number = line.substr(0, blank);
  // The conversion must use up everything before the first blank, so "12x" is refused. "-1"
  // converts but fails the range test below.
  auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), entry);
  if (blank == std::string_view::npos || err != std::errc() ||
      end != number.data() + number.size()) {
    return refuse("expected \"NUMBER NAME = VALUE\"");
  }
  if (entry < 1 || entry > kHandoverEntries) return refuse("no entry " + std::string(number));
  // The first separator ends the name, so a value may itself contain " = ": "A = B" is kept whole.
  size_t separator = line.find(kSeparator, blank + 1);
  if (separator == std::string_view::npos) return refuse("expected \" = \" after the name");
  std::string_view name = line.substr(blank + 1, separator - blank - 1);
  if (name != handoverNames()[entry - 1]) {
    return refuse("entry " + std::to_string(entry) + " is " +
                  std::string(handoverNames()[entry - 1]) + ", not " + std::string(name));
  }
  return entry;
}

// Call this only for a line entryOf has accepted, since the separator is taken to be there. Blanks
// at the end of the value are kept.
std::string_view valueOf(std::string_view line) {
  return line.substr(line.find(kSeparator) + kSeparator.size());
}

}  // namespace

HandoverFile HandoverFile::parse(std::string_view text) {
  HandoverFile file;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    // The carriage return goes into the ending, so it never becomes part of a value.
    if (carriageReturn) line.pop_back();
    std::string ending = carriageReturn ? "\r" : "";
    if (end != std::string_view::npos) ending += '\n';
    // Lines are stored before comments and blank lines are skipped, so these survive a rewrite and
    // line numbers in errors match the file.
    file.lines_.push_back(line);
    file.endings_.push_back(ending);
    int lineNumber = static_cast<int>(file.lines_.size());
    if (line.empty() || line[0] == '#') continue;
    int entry = entryOf(line, lineNumber);
    if (file.lineOf_[entry - 1] != 0) {
      throw HandoverFileError(lineNumber, "line " + std::to_string(lineNumber) + ": entry " +
                                              std::to_string(entry) + " given twice");
    }
    // The line has just been added, so the size is its number counted from 1; 0 is left to mean
    // that the entry is not given.
    file.lineOf_[entry - 1] = file.lines_.size();
  }
  return file;
}

HandoverFile HandoverFile::load(const std::string& path) {
  std::string text;
  const int read = records::readRegularFile(path, text, kLargestHandoverFile, true);
  if (read < 0) {
    // Line number 0 marks an error that belongs to no line.
    throw HandoverFileError(0, "cannot read " + path + ": " + records::describeOpenError(-read));
  }
  return parse(text);
}

// REQUIRES: has(entry), as an absent entry has no line to index. The view points into lines_, so
// it must not outlive this object.
std::string_view HandoverFile::text(int entry) const {
  return valueOf(lines_[lineOf_[entry - 1] - 1]);
}

HandoverValues HandoverFile::valuesOver(const HandoverValues& defaults) const {
  HandoverValues values = defaults;
  for (int entry = 1; entry <= kHandoverEntries; ++entry) {
    if (has(entry)) values.setText(entry, std::string(text(entry)));
  }
  return values;
}

std::string HandoverFile::rewritten(const HandoverValues& loaded, const HandoverValues& now) const {
  std::vector<std::string> lines = lines_;
  std::vector<std::string> endings = endings_;
  // An added line ends as the file's first line does: CR LF or LF.
  const std::string addedEnding = !endings_.empty() && endings_[0] == "\r\n" ? "\r\n" : "\n";
  for (int entry = 1; entry <= kHandoverEntries; ++entry) {
    // The comparison is with the loaded values, not with the file, so an entry that came from the
    // defaults and did not change is not added.
    if (now.text(entry) == loaded.text(entry)) continue;
    std::string line = handoverLine(entry, now.text(entry));
    if (has(entry)) {
      // Only the text is replaced; the line keeps its place and its own ending.
      lines[lineOf_[entry - 1] - 1] = line;
      continue;
    }
    // A last line without its line feed gets one, after its carriage return if it has one.
    if (!endings.empty() && !endings.back().ends_with('\n')) {
      endings.back() = endings.back().empty() ? addedEnding : "\r\n";
    }
    lines.push_back(line);
    endings.push_back(addedEnding);
  }
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + endings[i];
  return text;
}

std::string handoverLine(int entry, std::string_view value) {
  return std::to_string(entry) + " " + std::string(handoverNames()[entry - 1]) +
         std::string(kSeparator) + std::string(value);
}

std::string handoverFileText(const HandoverValues& values) {
  std::string text;
  for (int entry = 1; entry <= kHandoverEntries; ++entry) {
    text += handoverLine(entry, values.text(entry)) + "\n";
  }
  return text;
}

// The work file lies beside the target, so the rename stays within one directory and swaps the
// file in one step. A failure before that leaves the old file as it was.
void writeHandoverFile(const std::string& path, const std::string& text) {
  std::string work = path + ".new";
  // Made anew, exclusively: a name planted there (a link) is removed, never written through.
  ::unlink(work.c_str());
  struct stat old;
  // A replaced file passes its permission bits on to the new one. The umask may strip bits when
  // the file is created, which is why fchmod sets them again.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  int fd = records::openRegularFile(work, O_WRONLY | O_CREAT | O_EXCL, mode);
  if (fd < 0) {
    throw std::runtime_error("cannot write " + work + ": " + records::describeOpenError(-fd));
  }
  ::fchmod(fd, mode);
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped, and an
    // interrupted call is simply repeated.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The error number is saved first because close and unlink may overwrite errno.
      int err = errno;
      ::close(fd);
      ::unlink(work.c_str());
      throw std::runtime_error("cannot write " + work + ": " + std::strerror(err));
    }
    done += static_cast<size_t>(n);
  }
  // Syncing comes before the rename, so the new name is not given to data still unwritten. close
  // runs even when fsync fails, so the descriptor is not leaked.
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed || ::rename(work.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(work.c_str());
    throw std::runtime_error("cannot replace " + path + ": " + std::strerror(err));
  }
}

}  // namespace console
