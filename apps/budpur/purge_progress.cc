/*
 * Reads and checks an archive's own record count, and limits how often a walk redraws its running
 * number.
 */
#include "apps/budpur/purge_progress.h"

#include "core/records/archive_record.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/header_count.h"
#include "core/records/number_text.h"
#include "core/report/selection_prompts.h"

namespace budpur {

uint64_t archiveCount(records::BlockUpdate& archive, const std::string& path) {
  // An empty file has no record 1 to read, so it counts as 0.
  if (archive.physicalCount() == 0) return 0;
  const double count = records::getNumber(archive.record(1), records::kHeaderCountOffset,
                                          records::kHeaderCountWidth);
  // Record 1 is the header, hence the + 1: with 101 physical records a count of 100 passes, while
  // 101, -1 or 2.5 is reported.
  if (count < 0 || count != static_cast<double>(static_cast<uint64_t>(count)) ||
      count + 1 > static_cast<double>(archive.physicalCount())) {
    records::reportDamagedFile(0, path + ": count " + records::numberText(count) + " but " +
                                      std::to_string(archive.physicalCount() - 1) +
                                      " records on file");
  }
  return static_cast<uint64_t>(count);
}

void ProgressNumber::show(uint64_t n) {
  // With last_ = 1500 the drawn steps are 0, 1024 and 1500.
  if (n % kEvery != 0 && n != last_) return;
  report::writeAt(frame_, position_, records::numberText(static_cast<double>(n)));
}

}  // namespace budpur
