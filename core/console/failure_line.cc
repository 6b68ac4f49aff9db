/*
 * Turns a failure text of the record layer into one line for standard error. stepOf looks for a
 * known operation at the start of the text and cuts out the file name; failureLine then puts the
 * number's meaning in place of the system's reason. Texts that name no known operation are passed
 * on whole, with the meaning before them unless they report a damaged file.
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

// Both views point into other storage: the file into the failure text, which must outlive the
// Step. An empty operation means that nothing was recognised.
struct Step {
  std::string_view operation;
  std::string_view file;
};

// "OPERATION FILE: REASON" split into its operation and file; nothing found for other texts.
Step stepOf(std::string_view failure) {
  for (std::string_view operation : kOperations) {
    // The first match wins: were "sync" tried first, "sync directory of /a: x" would give the file
    // "directory of /a". The length test keeps the index in range and turns away a bare "open ".
    if (failure.size() <= operation.size() + 1 || !failure.starts_with(operation) ||
        failure[operation.size()] != ' ') {
      continue;
    }
    std::string_view rest = failure.substr(operation.size() + 1);
    // Searched from the end, so a file name that holds ": " itself stays whole: "open a: b:
    // denied" gives "a: b".
    size_t reason = rest.rfind(": ");
    return {operation, reason == std::string_view::npos ? rest : rest.substr(0, reason)};
  }
  return {};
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
  } else if (failure.starts_with("damaged file: ")) {
    // This text already says what is wrong, so the number's meaning is left out.
    line += failure;
  } else {
    line += errorMeaning(errorNumber);
    if (!failure.empty()) line += ": " + std::string(failure);
  }
  return line;
}

}  // namespace console
