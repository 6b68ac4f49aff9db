/*
 * Follows a ledger record's allocation lines from link to link, checking each link before reading
 * it and collecting lines until a link is 0.
 */
#include "core/records/payment_alloc.h"

#include <string>

#include "core/records/error_sink.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace records {

uint64_t readPaymentAllocCount(RecordFile& allocs) {
  return readHeaderCount(allocs, kPaymentAllocCountWidth);
}

std::vector<std::pair<uint64_t, PaymentAllocLine>> readPaymentAllocs(RecordFile& allocs,
                                                                     uint64_t firstPaymentAlloc,
                                                                     int location) {
  std::vector<std::pair<uint64_t, PaymentAllocLine>> lines;
  // Links are held against the records physically present, not against the count in record 1.
  const uint64_t last = allocs.physicalCount();
  for (uint64_t n = firstPaymentAlloc; n != 0;) {
    if (n < 2 || n > last) {
      reportDamagedFile(
          location, allocs.path() + ": allocation link " + std::to_string(n) + " outside the file");
    }
    // Record 1 is no line, so a chain without repeats has at most last - 1 lines. In a file of 5
    // records, links running 2, 3, 2, 3 gather 5 lines before the next link is reported as a loop.
    if (lines.size() >= last) {
      reportDamagedFile(location,
                        allocs.path() + ": allocation chain loops at record " + std::to_string(n));
    }
    allocs.read(n);
    lines.emplace_back(n, PaymentAllocLine(allocs.buffer()));
    n = lines.back().second.nextPaymentAlloc();
  }
  return lines;
}

std::vector<std::pair<uint64_t, PaymentAllocLine>> readPaymentAllocs(RecordFile& allocs,
                                                                     const LedgerRecord& ledger,
                                                                     int location) {
  return readPaymentAllocs(allocs, ledger.firstPaymentAlloc(), location);
}

}  // namespace records
