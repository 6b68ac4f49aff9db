/*
 * Reads one old file from its first data record to its last and sends each record to the kept
 * order, the deleted count or the rejects. Before the walk it chooses between an order in memory
 * and external sorts, and that choice decides what is stored for a kept record and how the result
 * is handed over. Kept records past the file's count wait for a second round, when the links of
 * the whole file are known. The context carries links, client places and held memory from one file
 * to the next, so the client file has to come first.
 */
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
// The order's memory while a file is read (its kept records with their numbers, their places,
// the order made), and after it (the order).
constexpr uint64_t kOrderReadingBytes = 24;
// One uint32_t for each kept record, the element type of the order that gather hands on.
constexpr uint64_t kOrderKeptBytes = 4;

// The reading of one file: each record checked, then dropped, rejected or put in order.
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
        sortFile_(sortFile),
        source_(std::make_unique<records::RecordFile>()) {
    if (side_ != nullptr) {
      oldLines_ = std::make_unique<SideFileReader>();
      oldLines_->open(records::dataFileName(dataPath, side_->name), side_->length,
                      kLocationReading);
      // The walk works on the reader opened just above, so that reader must outlive it.
      walk_.emplace(*side_, *oldLines_);
    }
    source_->open(records::dataFileName(dataPath, f_.name), f_.length, kLocationReading);
    source_->setReadAhead(kReadAhead);
    source_->mapForWalk();
  }

  SortedFile run() {
    const uint64_t physical = source_->physicalCount();
    const uint64_t first = firstDataRecord(f_);
    // With the first data record at 2, a file of 10 records holds 9. The test keeps an empty file
    // from wrapping below zero in unsigned arithmetic.
    counts_.old = physical >= first ? physical - first + 1 : 0;
    inMemory_ = orderFitsInMemory(physical);
    if (inMemory_) {
      order_.expect(counts_.old);
    } else {
      startSorts();
    }
    context_.progress.count(file_, CountColumn::kOld, counts_.old);
    noteCountAboveFile();
    context_.progress.status(statusText("READING " + std::string(f_.screenName) + "...", 20));
    std::vector<uint64_t> pastCount;
    for (uint64_t r = first; r <= physical; ++r) {
      source_->read(r);
      const auto rec = source_->buffer();
      // Links are noted before the record is classified, so links from deleted and damaged records
      // count as well.
      if (file_ == kClientFile) context_.past.linksOfClient(rec);
      if (f_.nextLink != kNone) context_.past.linkInto(file_, records::getLink(rec, f_.nextLink));
      const Classified c = classify(file_, rec, purge_);
      // Only records that would be kept wait here; a damaged or deleted one is settled at once,
      // whatever links to it.
      if (c.verdict == Verdict::kKeep && !context_.past.keeps(file_, r)) {
        pastCount.push_back(r);  // decided once every link into the file is known
        continue;
      }
      take(r, c);
    }
    for (uint64_t r : pastCount) {
      // The buffer has moved on since the first round, so the record is read and classified again.
      source_->read(r);
      if (context_.past.keeps(file_, r)) {
        take(r, classify(file_, source_->buffer(), purge_));
      } else {
        reject(r, "past the count of " + std::to_string(*context_.past.count(file_)) +
                      " and in no chain: a save that did not finish");
      }
    }
    SortedFile sorted = inMemory_ ? gather(physical) : finishSorts();
    context_.progress.count(file_, CountColumn::kNew, kept_);
    context_.progress.status(
        statusText("THE " + std::string(f_.screenName) + " FILE IS SORTED", 20));
    return sorted;
  }

 private:
  // True when the records of the file can be gathered from maps of the old files by an order
  // made in memory within the bound.
  bool orderFitsInMemory(uint64_t physical) const {
    // An empty file need not be mapped, as it has nothing to gather.
    const bool mapped =
        (source_->mapped() || physical == 0) &&
        (oldLines_ == nullptr || oldLines_->mapped() || oldLines_->physicalCount() == 0);
    // Other files are ordered by the places of the clients, which gather makes only from the
    // client file. When the client file goes through the sorts, the places stay empty and the
    // later files go through the sorts too.
    const bool placed = file_ == kClientFile || context_.places.has_value();
    // Record numbers must fit the order's 32 bits. With nothing held yet, the default bound of
    // 134,217,728 bytes admits 5,592,405 records at 24 bytes each.
    return mapped && placed && physical <= UINT32_MAX &&
           context_.orderHeld + physical * kOrderReadingBytes <= context_.orderBound;
  }

  void startSorts() {
    // An entry is the sort key followed by the whole record, so the old file is not needed once
    // the input is finished.
    const size_t entryLength = kSortKeyWidth + f_.length;
    entry_.resize(entryLength);
    sorts_.records = std::make_unique<records::ExternalSort>(
        sortFile_, entryLength, recordRunEntries(entryLength), kSortKeyWidth, kLocationReading);
    sorts_.records->expect(counts_.old);
    if (side_ != nullptr) {
      sorts_.lines = std::make_unique<records::ExternalSort>(
          sortFile_ + "l", kLineKeyWidth + side_->length,
          recordRunEntries(kLineKeyWidth + side_->length), kLineKeyWidth, kLocationReading);
    }
  }

  SortedFile finishSorts() {
    // The old files can be closed before the sorts finish, because the entries already carry the
    // records and lines.
    source_->close();
    if (oldLines_) oldLines_->close();
    sorts_.records->finishInput();
    SortedFile sorted;
    sorted.records = sortedRecords(std::move(sorts_.records));
    if (sorts_.lines) {
      sorts_.lines->finishInput();
      sorted.lines = sortedLines(std::move(sorts_.lines), side_->length);
    }
    return sorted;
  }

  SortedFile gather(uint64_t physical) {
    std::vector<uint32_t> order;
    // Ordering the clients also fills the places that the orders of the later files look up, so
    // this branch must run first in a context.
    if (file_ == kClientFile) {
      context_.places.emplace();
      order = order_.sortedByNumber(*context_.places);
    } else {
      order = order_.placedAmong(*context_.places);
    }
    // Orders already made stay in memory until the writing, so each one leaves less of the bound
    // for the files after it.
    context_.orderHeld += order.size() * kOrderKeptBytes;
    SortedFile sorted;
    // The source goes to the result here, so no record can be read through this object afterwards.
    // The line reader is passed as a plain pointer while oldLines_ still owns it.
    sorted.records = gatheredRecords(std::move(source_), physical, std::move(order),
                                     kLocationReading, side_, oldLines_.get());
    // The walk refers to the reader that is given away next, so it is ended first.
    walk_.reset();
    if (oldLines_) sorted.lines = gatheredLines(*side_, std::move(oldLines_));
    return sorted;
  }

  // A count kept for the file above the records it holds: the records on file are taken, and
  // the list says so.
  void noteCountAboveFile() {
    std::optional<uint64_t> kept = context_.past.count(file_);
    // In a file with a header the count stored there replaces the one from the context.
    if (f_.header) kept = records::readHeaderCountAsStored(*source_);
    if (!kept || *kept <= counts_.old) return;
    context_.rejects.fileNote(file_, "count " + std::to_string(*kept) + " above the " +
                                         std::to_string(counts_.old) +
                                         " records on file; the records on file taken");
  }

  // Record r (in the source's buffer) as classified.
  void take(uint64_t r, const Classified& c) {
    const auto rec = source_->buffer();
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
    const double number = records::getMbfDouble(rec, 0);
    // In memory only the client number's bits and the record number are stored, and the side-file
    // lines are just checked; they are fetched from the old files when the result is written.
    if (inMemory_) {
      order_.add(numberBits(number), r);
      if (walk_) checkLines(*walk_, rec, r, file_, context_.rejects);
    } else {
      // The old record number is part of the key, so the records of one client keep their old
      // order even when one of them comes late from the second round.
      setEntryKey(entry_, number, r);
      std::copy(rec.begin(), rec.end(), entry_.begin() + kSortKeyWidth);
      sorts_.records->add(entry_);
      if (side_ != nullptr) {
        collectLines(*side_, *oldLines_, entry_, file_, *sorts_.lines, context_.rejects);
      }
    }
    // Progress shows each hundredth kept record; run shows the final count.
    if (++kept_ % kProgressStep == 0) context_.progress.count(file_, CountColumn::kNew, kept_);
  }

  // Copies record r (in the source's buffer) and its side-file lines to the reject folder.
  void reject(uint64_t r, const std::string& reason) {
    const auto rec = source_->buffer();
    // The record is added first, so that the lines noted below follow it in the list.
    context_.rejects.add(file_, r, rec, reason);
    if (side_ != nullptr) {
      for (const std::string& t :
           chainTexts(*side_, *oldLines_, records::getLink(rec, side_->ownerLink))) {
        context_.rejects.detail("line: " + t);
      }
    }
    ++counts_.error;
    ++context_.totals.bad;
    context_.progress.count(file_, CountColumn::kError, counts_.error);
  }

  // The sorts of the records and lines when the order is not made in memory.
  struct Sorts {
    std::unique_ptr<records::ExternalSort> records;
    // Stays null for a file without a side file, which finishSorts tests.
    std::unique_ptr<records::ExternalSort> lines;
  };

  const int file_;
  const ReorgFile& f_;
  const SideFile* side_;
  const PurgeChoice& purge_;
  PassContext& context_;
  RowCounts& counts_;
  const std::string sortFile_;
  bool inMemory_ = false;
  uint64_t kept_ = 0;
  RecordOrder order_;
  Sorts sorts_;
  std::vector<uint8_t> entry_;
  std::unique_ptr<SideFileReader> oldLines_;
  // Declared after oldLines_, so it is destroyed before the reader it refers to.
  std::optional<ChainWalk> walk_;
  std::unique_ptr<records::RecordFile> source_;
};

}  // namespace

std::string statusText(const std::string& text, size_t blanks) {
  return text + std::string(blanks, ' ');
}

SortedFile readFilePass(int file, const std::string& dataPath, const std::string& sortFile,
                        const PurgeChoice& purge, PassContext& context) {
  // The Reading lives for this call only; what must outlast it is in the SortedFile and the
  // context.
  return Reading(file, dataPath, sortFile, purge, context).run();
}

}  // namespace reorg
