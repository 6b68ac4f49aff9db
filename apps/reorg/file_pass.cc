#include "apps/reorg/file_pass.h"

#include <vector>

#include "apps/reorg/reorg_files.h"
#include "apps/reorg/side_lines.h"
#include "apps/reorg/sort_entry.h"
#include "core/records/client_files.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationReading = 7201;
constexpr size_t kReadAhead = 64 * 1024;
constexpr uint64_t kProgressStep = 100;

}  // namespace

std::string statusText(const std::string& text, size_t blanks) {
  return text + std::string(blanks, ' ');
}

SortedFile readFilePass(int file, const std::string& dataPath, const std::string& sortFile,
                        const PurgeChoice& purge, RejectStore& rejects, ReorgTotals& totals,
                        ReorgProgress& progress) {
  const ReorgFile& f = reorgFile(file);
  SortedFile sorted;
  sorted.records = std::make_unique<records::ExternalSort>(
      sortFile, kSortKeyWidth + f.length, recordRunEntries(kSortKeyWidth + f.length), kSortKeyWidth,
      kLocationReading);
  const SideFile* side = sideFileOf(file);
  SideFileReader oldLines;
  if (side != nullptr) {
    sorted.lines = std::make_unique<records::ExternalSort>(
        sortFile + "l", kLineKeyWidth + side->length,
        recordRunEntries(kLineKeyWidth + side->length), kLineKeyWidth, kLocationReading);
    oldLines.open(records::dataFileName(dataPath, side->name), side->length, kLocationReading);
  }
  records::RecordFile source;
  source.open(records::dataFileName(dataPath, f.name), f.length, kLocationReading);
  source.setReadAhead(kReadAhead);
  const uint64_t physical = source.physicalCount();
  const uint64_t first = firstDataRecord(f);
  RowCounts& counts = totals.row(file);
  counts.old = physical >= first ? physical - first + 1 : 0;
  sorted.records->expect(counts.old);
  progress.count(file, CountColumn::kOld, counts.old);
  progress.status(statusText("READING " + std::string(f.screenName) + "...", 20));
  std::vector<uint8_t> entry(kSortKeyWidth + f.length);
  for (uint64_t r = first; r <= physical; ++r) {
    source.read(r);
    const auto rec = source.buffer();
    const Classified c = classify(file, rec, purge);
    if (c.verdict == Verdict::kError) {
      rejects.add(file, r, rec, "damaged: " + c.reason);
      if (side != nullptr) {
        for (const std::string& t :
             chainTexts(*side, oldLines, records::getLink(rec, side->ownerLink))) {
          rejects.detail("line: " + t);
        }
      }
      ++counts.error;
      ++totals.bad;
      progress.count(file, CountColumn::kError, counts.error);
      continue;
    }
    if (c.verdict != Verdict::kKeep) {
      ++counts.deleted;
      progress.count(file, CountColumn::kDeleted, counts.deleted);
      continue;
    }
    if (c.keptBilled) ++totals.keptBilled;
    setEntryKey(entry, records::getMbfDouble(rec, 0), r);
    std::copy(rec.begin(), rec.end(), entry.begin() + kSortKeyWidth);
    sorted.records->add(entry);
    if (side != nullptr) collectLines(*side, oldLines, entry, file, *sorted.lines, rejects);
    const uint64_t kept = sorted.records->count();
    if (kept % kProgressStep == 0) progress.count(file, CountColumn::kNew, kept);
  }
  source.close();
  oldLines.close();
  sorted.records->finishInput();
  if (sorted.lines) sorted.lines->finishInput();
  progress.count(file, CountColumn::kNew, sorted.records->count());
  progress.status(statusText("THE " + std::string(f.screenName) + " FILE IS SORTED", 20));
  return sorted;
}

}  // namespace reorg
