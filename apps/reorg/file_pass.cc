#include "apps/reorg/file_pass.h"

#include <vector>

#include "apps/reorg/reorg_files.h"
#include "apps/reorg/side_lines.h"
#include "apps/reorg/sort_entry.h"
#include "core/records/client_files.h"
#include "core/records/field_store.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationReading = 7201;
constexpr size_t kReadAhead = 64 * 1024;
constexpr uint64_t kProgressStep = 100;

// The reading of one file: each record checked, then dropped, rejected or handed to the sorts.
class Reading {
 public:
  Reading(int file, const std::string& dataPath, const std::string& sortFile,
          const PurgeChoice& purge, PassContext& context)
      : file_(file),
        f_(reorgFile(file)),
        side_(sideFileOf(file)),
        purge_(purge),
        context_(context),
        counts_(context.totals.row(file)),
        entry_(kSortKeyWidth + f_.length) {
    sorted_.records = std::make_unique<records::ExternalSort>(
        sortFile, kSortKeyWidth + f_.length, recordRunEntries(kSortKeyWidth + f_.length),
        kSortKeyWidth, kLocationReading);
    if (side_ != nullptr) {
      sorted_.lines = std::make_unique<records::ExternalSort>(
          sortFile + "l", kLineKeyWidth + side_->length,
          recordRunEntries(kLineKeyWidth + side_->length), kLineKeyWidth, kLocationReading);
      oldLines_.open(records::dataFileName(dataPath, side_->name), side_->length, kLocationReading);
    }
    source_.open(records::dataFileName(dataPath, f_.name), f_.length, kLocationReading);
    source_.setReadAhead(kReadAhead);
  }

  SortedFile run() {
    const uint64_t physical = source_.physicalCount();
    const uint64_t first = firstDataRecord(f_);
    counts_.old = physical >= first ? physical - first + 1 : 0;
    sorted_.records->expect(counts_.old);
    context_.progress.count(file_, CountColumn::kOld, counts_.old);
    noteCountAboveFile();
    context_.progress.status(statusText("READING " + std::string(f_.screenName) + "...", 20));
    std::vector<uint64_t> pastCount;
    for (uint64_t r = first; r <= physical; ++r) {
      source_.read(r);
      const auto rec = source_.buffer();
      if (file_ == kClientFile) context_.past.linksOfClient(rec);
      if (f_.nextLink != kNone) context_.past.linkInto(file_, records::getLink(rec, f_.nextLink));
      const Classified c = classify(file_, rec, purge_);
      if (c.verdict == Verdict::kKeep && !context_.past.keeps(file_, r)) {
        pastCount.push_back(r);  // decided once every link into the file is known
        continue;
      }
      take(r, c);
    }
    for (uint64_t r : pastCount) {
      source_.read(r);
      if (context_.past.keeps(file_, r)) {
        take(r, classify(file_, source_.buffer(), purge_));
      } else {
        reject(r, "past the count of " + std::to_string(*context_.past.count(file_)) +
                      " and in no chain: a save that did not finish");
      }
    }
    source_.close();
    oldLines_.close();
    sorted_.records->finishInput();
    if (sorted_.lines) sorted_.lines->finishInput();
    context_.progress.count(file_, CountColumn::kNew, sorted_.records->count());
    context_.progress.status(
        statusText("THE " + std::string(f_.screenName) + " FILE IS SORTED", 20));
    return std::move(sorted_);
  }

 private:
  // A count kept for the file above the records it holds: the records on file are taken, and
  // the list says so.
  void noteCountAboveFile() {
    std::optional<uint64_t> kept = context_.past.count(file_);
    if (f_.header) kept = records::readHeaderCountAsStored(source_);
    if (!kept || *kept <= counts_.old) return;
    context_.rejects.fileNote(file_, "count " + std::to_string(*kept) + " above the " +
                                         std::to_string(counts_.old) +
                                         " records on file; the records on file taken");
  }

  // Record r (in the source's buffer) as classified.
  void take(uint64_t r, const Classified& c) {
    const auto rec = source_.buffer();
    if (c.verdict == Verdict::kError) {
      reject(r, "damaged: " + c.reason);
      return;
    }
    if (c.verdict != Verdict::kKeep) {
      ++counts_.deleted;
      context_.progress.count(file_, CountColumn::kDeleted, counts_.deleted);
      return;
    }
    if (c.keptBilled) ++context_.totals.keptBilled;
    setEntryKey(entry_, records::getMbfDouble(rec, 0), r);
    std::copy(rec.begin(), rec.end(), entry_.begin() + kSortKeyWidth);
    sorted_.records->add(entry_);
    if (side_ != nullptr) {
      collectLines(*side_, oldLines_, entry_, file_, *sorted_.lines, context_.rejects);
    }
    const uint64_t kept = sorted_.records->count();
    if (kept % kProgressStep == 0) context_.progress.count(file_, CountColumn::kNew, kept);
  }

  // Copies record r (in the source's buffer) and its side-file lines to the reject folder.
  void reject(uint64_t r, const std::string& reason) {
    const auto rec = source_.buffer();
    context_.rejects.add(file_, r, rec, reason);
    if (side_ != nullptr) {
      for (const std::string& t :
           chainTexts(*side_, oldLines_, records::getLink(rec, side_->ownerLink))) {
        context_.rejects.detail("line: " + t);
      }
    }
    ++counts_.error;
    ++context_.totals.bad;
    context_.progress.count(file_, CountColumn::kError, counts_.error);
  }

  const int file_;
  const ReorgFile& f_;
  const SideFile* side_;
  const PurgeChoice& purge_;
  PassContext& context_;
  RowCounts& counts_;
  SortedFile sorted_;
  SideFileReader oldLines_;
  records::RecordFile source_;
  std::vector<uint8_t> entry_;
};

}  // namespace

std::string statusText(const std::string& text, size_t blanks) {
  return text + std::string(blanks, ' ');
}

SortedFile readFilePass(int file, const std::string& dataPath, const std::string& sortFile,
                        const PurgeChoice& purge, PassContext& context) {
  return Reading(file, dataPath, sortFile, purge, context).run();
}

}  // namespace reorg
