/*
 * Reads the record count from record 1 and uses it to bound a binary search by client number, all
 * through the one buffer of the rates file.
 */
#include "core/records/client_rates.h"

#include "core/records/field_store.h"
#include "core/records/record_file.h"
#include "core/records/table_search.h"

namespace records {

uint64_t clientRatesCount(RecordFile& rates) {
  if (rates.physicalCount() < 1) return 0;
  rates.read(1);
  const double n = getNumber(rates.buffer(), kClientRatesCountOffset, kClientRatesCountWidth);
  return n > 0 ? static_cast<uint64_t>(n) : 0;
}

std::optional<ClientRates> findClientRates(RecordFile& rates, double clientNumber) {
  const uint64_t count = clientRatesCount(rates);
  auto probe = [&](int64_t i) {
    // Entry 1 lies in record 2, after the count record.
    rates.read(static_cast<uint64_t>(i) + 1);
    const double entry = getMbfDouble(rates.buffer(), kClientRatesClientOffset);
    return clientNumber < entry ? -1 : (clientNumber > entry ? 1 : 0);
  };
  if (!tableSearch(static_cast<int64_t>(count), probe)) return std::nullopt;
  // Relies on the buffer still holding the record of the matching probe.
  return ClientRates(rates.buffer());
}

}  // namespace records
