/*
 * Collects one client's billing addresses in a single forward pass, relying on the client's
 * records lying together.
 */
#include "core/records/billing_address.h"

#include <string>

#include "core/records/error_sink.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace records {

namespace {

// Location reported for a firstBillTo outside the billing address file.
constexpr int kBillToLocation = 1502;

}  // namespace

std::vector<BillToAt> readBillTo(RecordFile& addresses, uint64_t firstBillTo, double clientNumber) {
  std::vector<BillToAt> found;
  if (firstBillTo == 0) return found;
  const uint64_t count = readHeaderCount(addresses);
  // Record 1 is the header, so with a count of 5 the valid links are 2 to 6.
  if (firstBillTo < 2 || firstBillTo > count + 1) {
    reportDamagedFile(kBillToLocation, addresses.path() + ": billing address link " +
                                           std::to_string(firstBillTo) + " outside the file");
  }
  for (uint64_t r = firstBillTo; r <= count + 1; ++r) {
    addresses.read(r);
    BillToRecord address(addresses.buffer());
    // Tested before the deletion mark: another client's record ends the run, even a deleted one.
    if (address.clientNumber() != clientNumber) break;
    if (!address.deleted()) found.push_back({r, address});
  }
  return found;
}

}  // namespace records
