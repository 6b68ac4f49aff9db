/*
 * Reads receipt allocation records and collects a client's chain by following its links, checking
 * each link before the record is read.
 */
#include "core/records/receipt_allocation.h"

#include <string>

#include "core/records/error_sink.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace records {

namespace {

// Location reported for a damaged receipt allocation chain.
constexpr int kReceiptWalkLocation = 1501;

}  // namespace

ReceiptAlloc readReceiptAlloc(RecordFile& receipts, uint64_t record) {
  receipts.read(record);
  return ReceiptAlloc(receipts.buffer());
}

std::vector<ReceiptAllocAt> walkReceiptAllocs(RecordFile& receipts, uint64_t firstReceiptAlloc) {
  std::vector<ReceiptAllocAt> chain;
  const uint64_t count = readHeaderCount(receipts);
  for (uint64_t r = firstReceiptAlloc; r != 0;) {
    // Record 1 is the header, so with a count of 5 the links 2 to 6 pass. Once 5 records are
    // collected, a further link must lead back to one of them.
    if (r < 2 || r > count + 1 || chain.size() >= count) {
      reportDamagedFile(kReceiptWalkLocation, receipts.path() + ": receipt allocation link " +
                                                  std::to_string(r) +
                                                  " outside the file or looping");
    }
    chain.push_back({r, readReceiptAlloc(receipts, r)});
    r = chain.back().alloc.nextReceiptAlloc();
  }
  return chain;
}

}  // namespace records
