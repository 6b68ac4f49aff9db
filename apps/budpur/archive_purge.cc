/*
 * Drives the purge from the selection to the return to the menu: it clears old work files, asks
 * for the selection with a preview of the removals, marks the chosen archive and compresses both.
 * Marking must precede compression, which drops only records that carry a mark. The data lock is
 * taken anew for each step and is not held while an OK is awaited, so the preview holds for the
 * moment it was counted.
 */
#include "apps/budpur/archive_purge.h"

#include <string>

#include "apps/budpur/archive_compression.h"
#include "apps/budpur/archive_marking.h"
#include "apps/budpur/purge_screen.h"
#include "core/console/ok_prompt.h"
#include "core/records/lock_service.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "core/report/selection_prompts.h"

namespace budpur {
namespace {

constexpr int kTaskCompletePosition = 1800;
constexpr std::string_view kTaskComplete = "TASK COMPLETE - ENTER 'OK' TO CONTINUE...";
constexpr int kRemovalsRow = 14;

// The fixed width of 80 lets a short text wipe out a longer one from an earlier preview; a longer
// text is cut.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

void taskComplete(console::Frame& frame) {
  report::writeAt(frame, kTaskCompletePosition, kTaskComplete);
  // The answer is read just behind the prompt: its 41 characters from 1800 put the input at 1841.
  console::waitForOk(frame, kTaskCompletePosition + static_cast<int>(kTaskComplete.size()));
}

// Runs work under the suite's data lock.
template <typename Work>
void underDataLock(console::Frame& frame, Work work) {
  records::acquireLock(records::kLockSuiteData, frame.networkMode());
  work();
  records::releaseLock(records::kLockSuiteData, frame.networkMode());
}

// Rows 14 and 15, before "OK? (Y/N):": how many records of each archive the compression will
// remove (the selected ones in the chosen archive, and the marks an earlier stopped run left),
// and how many past the counts will go to the reject folder.
void showRemovals(console::Frame& frame, const PurgeSelection& selection) {
  const bool fees = selection.archive == Archive::kFee;
  Removals fee, cost;
  underDataLock(frame, [&] {
    // Only the chosen archive is tested against the selection. The other gets a null pointer, so
    // just its old marks are counted, which the compression will remove as well.
    fee = countRemovals(frame, feeArchiveFiles(frame).archive, fees ? &selection : nullptr);
    cost = countRemovals(frame, costArchiveFiles(frame).archive, fees ? nullptr : &selection);
  });
  const auto n = [](uint64_t v) { return records::numberText(static_cast<double>(v)); };
  report::writeAt(frame, kRemovalsRow * 100,
                  padded("RECORDS TO BE REMOVED - FEE ARCHIVE:" + n(fee.selected) +
                         "   COST ARCHIVE:" + n(cost.selected)));
  const bool past = fee.pastCount + cost.pastCount > 0;
  // Written even when nothing lies past the counts, so that blanks replace a line from an earlier
  // preview.
  report::writeAt(frame, (kRemovalsRow + 1) * 100,
                  padded(past ? "PAST THE COUNT, TO THE REJECT FOLDER - FEE:" + n(fee.pastCount) +
                                    "   COST:" + n(cost.pastCount)
                              : ""));
}

}  // namespace

void runArchivePurge(console::Frame& frame) {
  underDataLock(frame, [&] {
    removeLeftoverWork(feeArchiveFiles(frame));
    removeLeftoverWork(costArchiveFiles(frame));
  });
  PurgeSelection selection = initialPurgeSelection(frame);
  askPurgeSelection(frame, selection,
                    [&](const PurgeSelection& chosen) { showRemovals(frame, chosen); });
  // The files are picked after the prompts, because the answers decide which archive is purged.
  const ArchiveFiles chosen =
      selection.archive == Archive::kFee ? feeArchiveFiles(frame) : costArchiveFiles(frame);
  underDataLock(frame, [&] { markArchive(frame, chosen.archive, selection); });
  taskComplete(frame);
  underDataLock(frame, [&] { compressArchives(frame); });
  taskComplete(frame);
  frame.returnToMenu();
}

}  // namespace budpur
