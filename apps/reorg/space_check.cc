#include "apps/reorg/space_check.h"

#include <algorithm>

#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr uint64_t kSortKey = 16;
constexpr uint64_t kKeyBlock = 512;
constexpr uint64_t kKeyEntries = 16;
constexpr uint64_t kClientExtra = 1024;

// The sort file of n records of length l.
uint64_t sortBytes(uint64_t n, uint64_t l) {
  return n * (kSortKey + l);
}

// The count of a file with a count header, as far as the file holds records: the run takes the
// records on file whatever the count says, so a count above them is no reason to stop here.
uint64_t headerCount(const std::string& name, size_t length) {
  if (!records::fileExists(name)) return 0;
  records::RecordFile f;
  f.open(name, length);
  const uint64_t n = std::min(records::readHeaderCountAsStored(f), f.physicalCount() - 1);
  f.close();
  return n;
}

}  // namespace

SpaceNeed spaceNeeded(const OfficeCounts& c) {
  SpaceNeed s;
  s.fees = c.fees * 74 + c.feeLines * 58 + sortBytes(c.fees, 74);
  s.costs = c.costs * 65 + c.costLines * 58 + sortBytes(c.costs, 65);
  // The integer division counts full key blocks only: 100 clients give 6 * 512 = 3072 bytes. The
  // fixed extra is added whatever the count.
  s.clients = c.clients * 710 + c.clients / kKeyEntries * kKeyBlock + sortBytes(c.clients, 710) +
              kClientExtra;
  // New file, sort file and one more record: 100 ledger records need 23400 + 25000 + 234 = 48634
  // bytes.
  s.ledger = c.ledger * 234 + sortBytes(c.ledger, 234) + 234;
  s.receipts = c.receipts * 123 + sortBytes(c.receipts, 123) + 123;
  s.needed = s.fees + s.costs + s.clients + s.ledger + s.receipts + kSpareBytes;
  return s;
}

OfficeCounts readOfficeCounts(const std::string& dataPath) {
  OfficeCounts c;
  const std::string keyName = records::dataFileName(dataPath, records::kClientKeyFileName);
  if (records::fileExists(keyName)) {
    records::RecordFile key;
    key.open(keyName, records::kClientKeyRecordLength);
    // An empty key file has no header to read, so its five counts stay 0.
    if (key.physicalCount() > 0) {
      key.read(1);
      const records::KeyHeaderView h(key.buffer());
      c.clients = h.masterCount();
      c.fees = h.feeCount();
      c.feeLines = h.feeDescCount();
      c.costs = h.costCount();
      c.costLines = h.costDescCount();
    }
    key.close();
  }
  c.receipts = headerCount(records::dataFileName(dataPath, records::kReceiptAllocFileName),
                           records::kReceiptAllocRecordLength);
  c.ledger = headerCount(records::dataFileName(dataPath, records::kLedgerFileName),
                         records::kLedgerRecordLength);
  return c;
}

}  // namespace reorg
