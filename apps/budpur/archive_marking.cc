/*
 * Goes through the counted records of an archive, either to mark those the selection takes or to
 * count what the compression will remove. Both functions use the same record range and the same
 * PurgeTest, so the preview agrees with the later marking as long as the archive does not change
 * in between. Neither takes a lock; the caller does.
 */
#include "apps/budpur/archive_marking.h"

#include <optional>

#include "apps/budpur/purge_progress.h"
#include "core/records/block_update.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "core/report/selection_prompts.h"

namespace budpur {
namespace {

constexpr int kTotalLabel = 1606;
constexpr int kTotalCount = 1620;
constexpr int kProcessingLabel = 1643;
constexpr int kProcessingNumber = 1663;

}  // namespace

uint64_t markArchive(console::Frame& frame, const std::string& archivePath,
                     const PurgeSelection& selection) {
  records::BlockUpdate archive;
  archive.open(archivePath, records::kArchiveRecordLength);
  const uint64_t count = archiveCount(archive, archivePath);
  report::writeAt(frame, kTotalLabel, "TOTAL RECORDS:");
  report::writeAt(frame, kTotalCount, records::numberText(static_cast<double>(count)));
  report::writeAt(frame, kProcessingLabel, "PROCESSING RECORD #:");
  // Record n holds entry n - 1: the number shown runs from 1 to the total.
  ProgressNumber processing(frame, kProcessingNumber, count);
  const PurgeTest test(selection, frame.clientNumberLayout());
  uint64_t marked = 0;
  for (uint64_t n = 2; n <= count + 1; ++n) {
    processing.show(n - 1);
    records::ArchiveRecord record(archive.record(n));
    // Records marked earlier are passed over, so the returned number covers new marks only.
    if (record.removed() || !test.selects(record)) continue;
    record.markRemoved();
    // The mark is set in the record object and has to be copied back into the block. markChanged
    // then tells the updater that the block differs from the file.
    record.copyTo(archive.record(n));
    archive.markChanged();
    ++marked;
  }
  archive.close();
  return marked;
}

}  // namespace budpur

namespace budpur {

Removals countRemovals(const console::Frame& frame, const std::string& archivePath,
                       const PurgeSelection* selection) {
  Removals removals;
  if (!records::fileExists(archivePath)) return removals;
  records::BlockUpdate archive;
  archive.open(archivePath, records::kArchiveRecordLength);
  const uint64_t count = archiveCount(archive, archivePath);
  // Without a selection the test stays empty, and only marks already on disk are counted.
  const std::optional<PurgeTest> test =
      selection ? std::optional<PurgeTest>(std::in_place, *selection, frame.clientNumberLayout())
                : std::nullopt;
  for (uint64_t n = 2; n <= count + 1; ++n) {
    const records::ArchiveRecord record(archive.record(n));
    if (record.removed() || (test && test->selects(record))) ++removals.selected;
  }
  // The header record is taken off first: 10 physical records with a count of 7 give 10 - 1 - 7 =
  // 2. The unsigned subtraction relies on archiveCount refusing a count above the file.
  removals.pastCount = archive.physicalCount() - 1 - count;
  archive.close();
  return removals;
}

}  // namespace budpur
