/*
 * Finds the master records of a client through the wv key and takes one amount from each, and
 * separately loads the heading labels. wvAmounts checks that both files exist, takes the wv lock,
 * lets masterRecords collect record numbers from the key and then reads those records in key
 * order. An empty result can mean a missing file or a client without entries; the caller gets no
 * sign of which.
 */
#include "apps/wipd/wv_amounts.h"

#include "core/records/client_key.h"
#include "core/records/file_catalogue.h"
#include "core/records/heading_file.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"
#include "core/records/wv_master.h"

namespace wipd {
namespace {

// The key entries of one client number: the first found by halving, then its neighbours.
std::vector<uint64_t> masterRecords(records::RecordFile& key, double clientNumber) {
  // The key must ascend by client number. With numbers 10, 20, 20, 30 and client 20, the halving
  // tests entries 2 and 1 and leaves first at 2; the walk then takes 2 and 3 and stops at 4. An
  // empty key leaves first at 1, past the count of 0, so nothing is read.
  std::vector<uint64_t> found;
  records::KeyCursor cursor(key);
  const uint64_t count = cursor.count();
  auto numberAt = [&](uint64_t i) {
    records::ClientKeyEntry entry;
    records::entryByNumberIndex(cursor, i, entry);
    return entry;
  };
  uint64_t lo = 1, hi = count, first = count + 1;
  while (lo <= hi) {
    const uint64_t mid = (lo + hi) / 2;
    if (numberAt(mid).clientNumber < clientNumber) {
      lo = mid + 1;
    } else {
      first = mid;
      hi = mid - 1;
    }
  }
  for (uint64_t i = first; i <= count && found.size() < kWvAmounts; ++i) {
    const records::ClientKeyEntry entry = numberAt(i);
    if (entry.clientNumber != clientNumber) break;
    found.push_back(entry.recordNumber);
  }
  return found;
}

}  // namespace

std::vector<double> wvAmounts(const console::Frame& frame, double clientNumber) {
  const std::string keyName = frame.fileIn(frame.handover().wvDataPath(), records::kWvKeyFileName);
  const std::string masterName =
      frame.fileIn(frame.handover().wvDataPath(), records::kWvMasterFileName);
  std::vector<double> amounts;
  if (!records::fileExists(keyName) || !records::fileExists(masterName)) return amounts;
  records::acquireLock(records::kLockWvMaster, frame.networkMode());
  {
    records::RecordFile key, master;
    key.open(keyName, records::kWvKeyRecordLength);
    master.open(masterName, records::kWvMasterRecordLength);
    const uint64_t records = master.physicalCount();
    for (uint64_t r : masterRecords(key, clientNumber)) {
      // An entry pointing outside the master is skipped, so there can be fewer amounts than key
      // entries.
      if (r < 1 || r > records) continue;
      master.read(r);
      amounts.push_back(records::WvMasterRecord(master.buffer()).wvAmount1());
    }
  }
  records::releaseLock(records::kLockWvMaster, frame.networkMode());
  return amounts;
}

std::vector<std::string> wvLabels() {
  std::vector<std::string> labels;
  const std::string name(records::kHeaderFileName);
  if (!records::fileExists(name)) return labels;
  records::RecordFile file;
  file.open(name, records::kHeaderRecordLength);
  for (int n = 0; n < records::kFormatNameCount; ++n) {
    file.read(static_cast<uint64_t>(records::kFirstFormatNameRecord + n));
    labels.push_back(records::HeadingRecord(file.buffer()).label());
  }
  return labels;
}

}  // namespace wipd
