/*
 * Carries out one run in three stages: build writes the new files into the work folder, stageAll
 * names the place each one goes to, and commit puts them there. The passes share one ReorgTotals,
 * which they fill as they go and from which the headers and the key counts are written afterwards.
 * An exception while building discards the work folder and is passed on to the caller.
 */
#include "apps/reorg/reorganize.h"

#include <algorithm>
#include <vector>

#include "apps/reorg/file_pass.h"
#include "apps/reorg/linked_writer.h"
#include "apps/reorg/name_key.h"
#include "apps/reorg/reject_store.h"
#include "apps/reorg/sort_entry.h"
#include "apps/reorg/tcode_pass.h"
#include "apps/reorg/work_area.h"
#include "core/records/client_key.h"
#include "core/records/control_record.h"
#include "core/records/date_key.h"
#include "core/records/field_store.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"
#include "core/records/reject_folder.h"

namespace reorg {
namespace {

constexpr int kLocationCounts = 7103;
constexpr std::string_view kRejectWorkName = "rejects";

// Must run after the passes, as it takes its counts from the totals. Entry count and master count
// are both the number of new clients. The buffer is blanked first so that bytes no setter touches
// are blanks.
void writeKeyHeader(WorkArea& work, const ReorgTotals& totals) {
  records::RecordFile key;
  key.open(work.workFile(records::kClientKeyFileName), records::kClientKeyRecordLength,
           kLocationCounts);
  records::blankFill(key.buffer());
  records::KeyHeaderView header(key.buffer());
  const uint64_t clients = totals.rows[kClientFile].added;
  header.setEntryCount(clients);
  header.setMasterCount(clients);
  header.setFeeCount(totals.rows[kFeeFile].added);
  header.setFeeDescCount(totals.feeLines);
  header.setCostCount(totals.rows[kCostFile].added);
  header.setCostDescCount(totals.costLines);
  key.write(1);
  key.close();
}

// Puts the count into a file whose records are already written, because the number kept is known
// only at the end of its pass.
void writeFileHeader(WorkArea& work, std::string_view name, size_t length, uint64_t count) {
  records::RecordFile f;
  f.open(work.workFile(name), length, kLocationCounts);
  records::writeHeaderCount(f, count);
  f.close();
}

// Copies the control file into the work folder with the purge date and the kept billed count.
void writeControl(WorkArea& work, const ReorgRequest& request, const ReorgTotals& totals) {
  records::RecordFile old, copy;
  old.open(work.dataFile(records::kLogFileName), records::kLogRecordLength, kLocationCounts);
  copy.open(work.workFile(records::kLogFileName), records::kLogRecordLength, kLocationCounts);
  // Goes at least as far as the main control record, so that the purge date is written even when
  // the old file is shorter.
  const uint64_t n = std::max<uint64_t>(old.physicalCount(), records::kControlMainRecord);
  for (uint64_t r = 1; r <= n; ++r) {
    old.read(r);
    if (r == records::kControlMainRecord) {
      records::ControlRecord main(old.buffer());
      main.setLastPurgeDate(request.purgeDate);
      main.setKeptBilledCount(static_cast<double>(totals.keptBilled));
      // The setters work on main, so its contents must go back into the buffer before the buffer
      // is copied to the new file.
      main.copyTo(old.buffer());
    }
    std::copy(old.buffer().begin(), old.buffer().end(), copy.buffer().begin());
    copy.write(r);
  }
  old.close();
  copy.close();
}

// A reject folder name not yet taken: the stamp, or the stamp with "-2", "-3" ...
std::string rejectTarget(WorkArea& work, const std::string& stamp) {
  return records::freeRejectName(work.dataFile(records::kRejectParentName) + "/", stamp);
}

// Holds the state of one run. The request and the progress reporter are kept by reference and must
// outlive it. work_ has to stay declared before rejects_, whose folder name is computed from it
// during construction.
class Run {
 public:
  Run(const ReorgRequest& request, ReorgProgress& progress)
      : request_(request),
        progress_(progress),
        work_(request.dataPath),
        rejects_(work_.workFile(kRejectWorkName)) {}

  ReorgTotals run() {
    work_.create();
    // The catch covers build alone. Once staging starts the work folder is not discarded here, and
    // the recovery at the next start deals with a run that was stopped.
    try {
      build();
    } catch (...) {
      work_.discard();
      throw;
    }
    stageAll();
    work_.commit();
    return totals_;
  }

 private:
  // The station suffix is part of the name: suffix 01 and which 2 give qksort01.2 in the work
  // folder.
  std::string sortFile(const std::string& which) const {
    return work_.workFile("qksort" + request_.stationSuffix + "." + which);
  }

  void build() {
    SortedFiles sorted;
    PastCount past = PastCount::read(request_.dataPath);
    PassContext context{rejects_, totals_, progress_, past, request_.orderBound, 0, {}};
    // Every file is read and sorted before any is linked, since writeLinkedFiles takes all six
    // together. sorted is indexed by file number, from 1.
    for (int f = 1; f <= kFileCount; ++f) {
      sorted[static_cast<size_t>(f)] =
          readFilePass(f, request_.dataPath, sortFile(std::to_string(f)), request_.purge, context);
    }
    records::ExternalSort names(sortFile("nam"), kNameEntryLength, kNameRunEntries,
                                kNameSortTextWidth, kLocationCounts);
    // The lists are read before the linking and written after it, because the record numbers they
    // refer to change in between.
    StationLists lists;
    lists.read(work_);
    writeLinkedFiles(work_, sorted, names, rejects_, totals_, progress_, lists);
    lists.write(work_, rejects_);
    // The sort files are no longer needed once the linked files are written. A file may lack
    // either sort, hence the tests.
    for (SortedFile& f : sorted) {
      if (f.records) f.records->remove();
      if (f.lines) f.lines->remove();
    }
    progress_.status(statusText("BUILDING NAME INDEX FILE", 20));
    // The name entries must be complete before the sort is closed for input, and it must be closed
    // before writeNameKey reads them in order.
    names.finishInput();
    writeNameKey(work_, names, totals_, progress_);
    names.remove();
    reorganizeTcodes(work_, totals_, progress_);
    writeKeyHeader(work_, totals_);
    writeFileHeader(work_, records::kLedgerFileName, records::kLedgerRecordLength,
                    totals_.rows[kLedgerFile].added);
    writeFileHeader(work_, records::kReceiptAllocFileName, records::kReceiptAllocRecordLength,
                    totals_.rows[kReceiptFile].added);
    writeFileHeader(work_, records::kBillToFileName, records::kBillToRecordLength,
                    totals_.rows[kBillToFile].added);
    writeFileHeader(work_, records::kPaymentAllocFileName, records::kPaymentAllocRecordLength,
                    totals_.allocLines);
    if (request_.purge.purge) writeControl(work_, request_, totals_);
    // Closing completes the folder before it is staged. The counts are taken this late because
    // lists.write above can still add findings.
    rejects_.close();
    totals_.rejected = rejects_.count();
    totals_.notes = rejects_.notes();
  }

  void stageAll() {
    // A file that the passes rewrite must be listed here, or its new version stays behind in the
    // work folder.
    static constexpr std::string_view kRewritten[] = {
        records::kClientFileName,       records::kClientKeyFileName, records::kNameKeyFileName,
        records::kFeeFileName,          records::kFeeDescFileName,   records::kCostFileName,
        records::kCostDescFileName,     records::kLedgerFileName,    records::kPaymentAllocFileName,
        records::kReceiptAllocFileName, records::kBillToFileName,    records::kTcodeFileName,
        records::kTcodeDescFileName};
    // The reject store creates its folder with the first entry, so with both counts at zero there
    // is nothing to stage, and rejectFolder stays empty.
    if (totals_.rejected > 0 || totals_.notes > 0) {
      totals_.rejectFolder = rejectTarget(work_, request_.stamp);
      work_.stage(rejects_.folder(), totals_.rejectFolder, true);
    }
    for (std::string_view name : kRewritten) {
      work_.stage(work_.workFile(name), work_.dataFile(name));
    }
    // The same condition as in build: without a purge no new control file was written.
    if (request_.purge.purge) {
      work_.stage(work_.workFile(records::kLogFileName), work_.dataFile(records::kLogFileName));
    }
  }

  const ReorgRequest& request_;
  ReorgProgress& progress_;
  WorkArea work_;
  RejectStore rejects_;
  ReorgTotals totals_;
};

}  // namespace

// The parts are joined in the order MM, DD, YY, so 04, 15 and 30 become 041530 before the key is
// made.
long purgeDateKey(const std::string& mm, const std::string& dd, const std::string& yy) {
  return records::dateKey(mm + dd + yy);
}

ReorgTotals reorganize(const ReorgRequest& request, ReorgProgress& progress) {
  return Run(request, progress).run();
}

}  // namespace reorg
