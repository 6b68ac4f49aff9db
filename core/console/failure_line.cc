/*
 * Turns an error number and the record layer's description of a failure into text for people: one
 * line for a log, or labelled rows for the screen. Both builders try the same three readings in
 * the same order: a known operation with its file, then a damaged-file text, and last the whole
 * description after the number's meaning. The log line leaves out the system's reason when an
 * operation is recognised, while the screen rows keep it.
 */
#include "core/console/failure_line.h"

#include "core/console/program_run.h"
#include "core/records/error_sink.h"

namespace console {
namespace {

// The operations the record layer names first in a failure, the longer before their prefixes.
constexpr std::string_view kOperations[] = {"sync directory of",
                                            "size of",
                                            "open",
                                            "read",
                                            "write",
                                            "close",
                                            "sync",
                                            "remove",
                                            "rename",
                                            "replace"};

constexpr std::string_view kDamagedPrefix = "damaged file: ";
constexpr size_t kRowWidth = 80;

// The views file and reason point into the failure text, so a Step must not outlive it. An empty
// operation means that the text was not recognised.
struct Step {
  std::string_view operation;
  std::string_view file;
  std::string_view reason;
};

// "OPERATION FILE: REASON" split into its operation and file; nothing found for other texts.
Step stepOf(std::string_view failure) {
  // The first match wins: were "sync" tried before "sync directory of", the file would come out as
  // "directory of /a".
  for (std::string_view operation : kOperations) {
    // The length test demands at least one character after the blank and also keeps the index
    // below in range. The blank stops "opening x" from matching "open".
    if (failure.size() <= operation.size() + 1 || !failure.starts_with(operation) ||
        failure[operation.size()] != ' ') {
      continue;
    }
    std::string_view rest = failure.substr(operation.size() + 1);
    // Searching from the end keeps a file name that itself holds ": " whole: "open /a: b: No such
    // file" gives the file "/a: b".
    size_t reason = rest.rfind(": ");
    if (reason == std::string_view::npos) return {operation, rest, {}};
    return {operation, rest.substr(0, reason), rest.substr(reason + 2)};
  }
  return {};
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Only ASCII letters change; other bytes, such as those of UTF-8 characters, pass through.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// label + text in rows of at most 80 characters, the rows after the first indented under text.
void addRows(std::vector<std::string>& rows, std::string_view label, std::string_view text) {
  // Both labels in use have 7 characters, which leaves 73 per row. The label must be shorter than
  // 80, or the loop below could not advance.
  const size_t room = kRowWidth - label.size();
  std::string indent(label.size(), ' ');
  // The test for 0 gives one row even for an empty text. A text of 100 characters gives rows of 73
  // and 27.
  for (size_t at = 0; at == 0 || at < text.size(); at += room) {
    rows.push_back((at == 0 ? std::string(label) : indent) + std::string(text.substr(at, room)));
  }
}

}  // namespace

std::string_view errorMeaning(int errorNumber) {
  switch (errorNumber) {
    case kErrOutOfMemory:
      return "out of memory";
    case records::kErrDeviceTimeout:
      return "device time-out";
    case records::kErrDeviceFault:
      return "device fault";
    case records::kErrOutOfPaper:
      return "out of paper";
    case kErrInternal:
      return "internal error";
    case records::kErrFileNotFound:
      return "file not found";
    case records::kErrDeviceIo:
      return "device i/o error";
    case records::kErrDiskFull:
      return "disk full";
    case records::kErrBadRecordNumber:
      return "bad record number";
    case records::kErrPermissionDenied:
      return "permission denied";
    case records::kErrDiskMedia:
      return "disk-media error";
    case records::kErrPathNotFound:
      return "path not found";
    default:
      return "error";
  }
}

std::string failureLine(std::string_view program, int errorNumber, std::string_view failure) {
  std::string line(program);
  line += ": error " + std::to_string(errorNumber) + ": ";
  Step step = stepOf(failure);
  if (!step.operation.empty()) {
    line += std::string(errorMeaning(errorNumber)) + ": " + std::string(step.file) + " (" +
            std::string(step.operation) + ")";
  } else if (failure.starts_with(kDamagedPrefix)) {
    // The text already opens with "damaged file: ", so the number's meaning is not put before it.
    line += failure;
  } else {
    line += errorMeaning(errorNumber);
    if (!failure.empty()) line += ": " + std::string(failure);
  }
  return line;
}

std::vector<std::string> failureScreenRows(int errorNumber, std::string_view failure) {
  std::vector<std::string> rows;
  if (failure.empty()) return rows;
  Step step = stepOf(failure);
  if (!step.operation.empty()) {
    // For "open /a.dta: No such file or directory" with the file-not-found number the rows are
    // "CAUSE: FILE NOT FOUND (OPEN: NO SUCH FILE OR DIRECTORY)" and "FILE:  /a.dta".
    std::string cause = std::string(errorMeaning(errorNumber)) + " (" +
                        std::string(step.operation) +
                        (step.reason.empty() ? "" : ": " + std::string(step.reason)) + ")";
    addRows(rows, "CAUSE: ", upperCase(cause));
    addRows(rows, "FILE:  ", step.file);
  } else if (failure.starts_with(kDamagedPrefix)) {
    std::string_view rest = failure.substr(kDamagedPrefix.size());
    // Here the first ": " ends the file name, unlike in stepOf, so a reason may contain more of
    // them: "a.dta: record 3: bad length" gives the file "a.dta".
    size_t reason = rest.find(": ");
    std::string_view file = reason == std::string_view::npos ? rest : rest.substr(0, reason);
    std::string cause = "damaged file";
    if (reason != std::string_view::npos) cause += ": " + std::string(rest.substr(reason + 2));
    addRows(rows, "CAUSE: ", upperCase(cause));
    addRows(rows, "FILE:  ", file);
  } else {
    addRows(rows, "CAUSE: ",
            upperCase(std::string(errorMeaning(errorNumber)) + ": " + std::string(failure)));
  }
  return rows;
}

}  // namespace console
