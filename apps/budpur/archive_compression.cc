/*
 * Rewrites the fee archive and then the cost archive without their marked records, showing the
 * counts of each on its own screen row. Unmarked records go to a work file, records past the count
 * go to an ArchiveRejects object that both archives share, and the work file then replaces the
 * archive. Nothing here takes a lock, so the caller must hold the data lock around
 * compressArchives, and the marking has to be finished before it.
 */
#include "apps/budpur/archive_compression.h"

#include <filesystem>
#include <string>

#include "apps/budpur/archive_rejects.h"
#include "apps/budpur/purge_progress.h"
#include "core/console/title_box.h"
#include "core/records/archive_record.h"
#include "core/records/buffered_writer.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "core/report/selection_prompts.h"

namespace budpur {
namespace {

constexpr std::string_view kPurgeTitle = "< PURGE ARCHIVE DATA >";
constexpr int kFeeRow = 7;
constexpr int kCostRow = 8;
constexpr int kTotalColumn = 15;
constexpr int kActiveColumn = 33;
constexpr int kDeletedColumn = 52;
constexpr size_t kCountWidth = 7;
constexpr int kRejectedRows = 3;  // rows 10 and 11 say what went to the reject folder

void showCount(console::Frame& frame, int row, int column, uint64_t count) {
  // Screen positions are row * 100 + column, so the fee total in row 7, column 15 is written at
  // 715.
  report::writeAt(frame, row * 100 + column,
                  records::numberTextFixed(static_cast<double>(count), kCountWidth));
}

void drawCompressionScreen(console::Frame& frame) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kPurgeTitle);
  report::writeAt(frame, 300, std::string(79, '='));
  report::writeAt(frame, 500, "FILE");
  report::writeAt(frame, 518, "TOTAL");
  report::writeAt(frame, 535, "ACTIVE");
  report::writeAt(frame, 553, "DELETED");
  report::writeAt(frame, 600, "----");
  report::writeAt(frame, 618, "-----");
  report::writeAt(frame, 635, "------");
  report::writeAt(frame, 653, "-------");
  report::writeAt(frame, kFeeRow * 100, "FEE");
  report::writeAt(frame, kCostRow * 100, "COST");
}

// Says on the row below the counts how many records past the count went to the reject folder.
void showRejected(console::Frame& frame, int row, std::string_view archive, uint64_t copied,
                  const ArchiveRejects& rejects) {
  // With nothing copied for this archive the row stays empty, since the folder name may be empty
  // too.
  if (copied == 0) return;
  const std::string said = records::numberText(static_cast<double>(copied)) + " " +
                           std::string(archive) + " RECORD(S) PAST THE COUNT COPIED TO " +
                           rejects.shownFolder();
  report::writeAt(frame, row * 100, said.substr(0, 80));
}

// Copies the unmarked records of one archive into its work file, the records past its count to
// the reject folder, then puts the work file in the archive's place.
void compressArchive(console::Frame& frame, const ArchiveFiles& files, int row,
                     ArchiveRejects& rejects) {
  records::BlockUpdate archive;
  archive.open(files.archive, records::kArchiveRecordLength);
  const uint64_t count = archiveCount(archive, files.archive);
  showCount(frame, row, kTotalColumn, count);
  // The active count starts at the full total as a preset. Running counts overwrite it during the
  // copy, and the exact figure is written after the replace.
  showCount(frame, row, kActiveColumn, count);
  records::BufferedWriter work;
  work.create(files.work, records::kArchiveRecordLength);
  // Record 1 is only a placeholder here, because the number of kept records is not known until the
  // loop ends. Without it the kept records would start at record 1, where the count belongs.
  work.append(records::ArchiveRecord().bytes());
  uint64_t active = 0, deleted = 0;
  // Record 1 is the header, so a count of 3 covers records 2, 3 and 4.
  for (uint64_t n = 2; n <= count + 1; ++n) {
    const records::ArchiveRecord record(archive.record(n));
    if (record.removed()) {
      ++deleted;
      if (deleted % ProgressNumber::kEvery == 0) showCount(frame, row, kDeletedColumn, deleted);
    } else {
      work.append(record.bytes());
      ++active;
      if (active % ProgressNumber::kEvery == 0) showCount(frame, row, kActiveColumn, active);
    }
  }
  rejects.begin(std::filesystem::path(files.archive).filename().string());
  // Takes up where the first loop ended. With a count of 3 and 6 physical records, records 5 and 6
  // go to the rejects, whether they carry a mark or not.
  for (uint64_t n = count + 2; n <= archive.physicalCount(); ++n) {
    rejects.add(n, count, archive.record(n));
  }
  // Must come before the replace, as the old archive is the only other place that holds these
  // records.
  const uint64_t copied = rejects.finish();
  archive.close();
  // The work file is closed before it is opened again for the header, so that the appended records
  // are in the file when the count goes into record 1.
  work.close();
  records::RecordFile header;
  header.open(files.work, records::kArchiveRecordLength);
  records::writeHeaderCount(header, active);
  header.close();
  // Up to this point the archive has only been read. A stop before it leaves a work file behind,
  // which removeLeftoverWork deletes at the next run.
  records::replaceFile(files.work, files.archive);
  showCount(frame, row, kActiveColumn, active);
  showCount(frame, row, kDeletedColumn, deleted);
  showRejected(frame, row + kRejectedRows, row == kFeeRow ? "FEE" : "COST", copied, rejects);
}

ArchiveFiles archiveFiles(const console::Frame& frame, std::string_view archive,
                          std::string_view work) {
  const std::string prefix = frame.handover().archivePath();
  return {frame.fileIn(prefix, archive), frame.fileIn(prefix, work)};
}

}  // namespace

ArchiveFiles feeArchiveFiles(const console::Frame& frame) {
  return archiveFiles(frame, records::kFeeArchiveFileName, records::kFeeArchiveNewFileName);
}

ArchiveFiles costArchiveFiles(const console::Frame& frame) {
  return archiveFiles(frame, records::kCostArchiveFileName, records::kCostArchiveNewFileName);
}

void removeLeftoverWork(const ArchiveFiles& files) {
  records::removeFile(files.work);
}

void compressArchives(console::Frame& frame) {
  drawCompressionScreen(frame);
  // One object serves both archives, so their rejected records land in the same folder and the
  // same list.
  ArchiveRejects rejects(frame.handover().dataPath());
  compressArchive(frame, feeArchiveFiles(frame), kFeeRow, rejects);
  compressArchive(frame, costArchiveFiles(frame), kCostRow, rejects);
}

}  // namespace budpur
