/*
 * Turns what a stopped or refused run left in a data directory into findings for the integrity
 * check. The state of the work folder is told first, then the set-aside copies of that folder and
 * of the redo log, each with the reason written beside it.
 */
#include "tools/qkcheck/check_work_files.h"

#include <string_view>

#include "core/records/client_files.h"
#include "core/records/file_catalogue.h"
#include "core/records/pending_booking.h"
#include "core/records/refused_file.h"
#include "core/records/replacement_journal.h"
#include "core/records/safe_open.h"

namespace qkcheck {
namespace {

constexpr size_t kLongestReason = 4096;

// A finding for a work file set aside under refusedName(path), with the reason beside it.
void checkRefused(const std::string& path, std::vector<std::string>& findings) {
  const std::string refused = records::refusedName(path);
  std::string reason;
  // The .txt file decides whether there is anything to tell: a negative result from reading it
  // ends the check without a finding.
  if (records::readRegularFile(refused + ".txt", reason, kLongestReason, false) < 0) return;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  findings.push_back(reason + " (remove " + refused + " and its .txt once looked at)");
}

}  // namespace

void checkWorkFiles(const std::string& dir, std::vector<std::string>& findings) {
  const std::string folder = records::dataFileName(dir, records::kReorgWorkFolderName);
  const std::string pending = records::describeWorkFolder(folder, records::dataFileName(dir, ""));
  if (!pending.empty()) findings.push_back(pending);
  checkRefused(folder, findings);
  checkRefused(records::dataFileName(dir, records::pending_booking::kRedoLogName), findings);
}

}  // namespace qkcheck
