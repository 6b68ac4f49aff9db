/*
 * Runs the purge as a fixed sequence: clear old work files, ask the selection, mark, compress,
 * return to the menu. The data lock is taken separately for each of the three file steps and is
 * not held while the user answers questions or confirms a message.
 */
#include "apps/budpur/archive_purge.h"

#include <string>

#include "apps/budpur/archive_compression.h"
#include "apps/budpur/archive_marking.h"
#include "apps/budpur/purge_screen.h"
#include "core/console/ok_prompt.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"
#include "core/report/selection_prompts.h"

namespace budpur {
namespace {

constexpr int kTaskCompletePosition = 1800;
constexpr std::string_view kTaskComplete = "TASK COMPLETE - ENTER 'OK' TO CONTINUE...";

void taskComplete(console::Frame& frame) {
  report::writeAt(frame, kTaskCompletePosition, kTaskComplete);
  // The answer field starts right after the text: 1800 plus its 41 characters gives 1841.
  console::waitForOk(frame, kTaskCompletePosition + static_cast<int>(kTaskComplete.size()));
}

// Runs work under the suite's data lock.
template <typename Work>
void underDataLock(console::Frame& frame, Work work) {
  records::acquireLock(records::kLockSuiteData, frame.networkMode());
  work();
  records::releaseLock(records::kLockSuiteData, frame.networkMode());
}

}  // namespace

void runArchivePurge(console::Frame& frame) {
  underDataLock(frame, [&] {
    removeLeftoverWork(feeArchiveFiles(frame));
    removeLeftoverWork(costArchiveFiles(frame));
  });
  PurgeSelection selection = initialPurgeSelection(frame);
  askPurgeSelection(frame, selection);
  // The paths are picked only after the questions, since the answer decides which archive is
  // marked.
  const ArchiveFiles chosen =
      selection.archive == Archive::Fee ? feeArchiveFiles(frame) : costArchiveFiles(frame);
  underDataLock(frame, [&] { markArchive(frame, chosen.archive, selection); });
  taskComplete(frame);
  underDataLock(frame, [&] { compressArchives(frame); });
  taskComplete(frame);
  // The function is declared noreturn, so this call must not come back.
  frame.returnToMenu();
}

}  // namespace budpur
