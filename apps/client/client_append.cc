#include "apps/client/client_append.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/chain_walk.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"

namespace client {
namespace {

// The offsets of the fields that hold a double (rates, budgets, links) in a new client.
std::vector<size_t> zeroDoubleOffsets() {
  std::vector<size_t> offsets = {records::kClientRateOffset,
                                 records::kClientHoursBudgetOffset,
                                 records::kClientAmountBudgetOffset,
                                 records::kClientNextByNumberOffset,
                                 records::kClientPrevByNumberOffset,
                                 records::kClientNextByNameOffset,
                                 records::kClientPrevByNameOffset,
                                 records::kClientFirstFeeOffset,
                                 records::kClientLastFeeOffset,
                                 records::kClientFirstCostOffset,
                                 records::kClientLastCostOffset,
                                 records::kClientFirstReceiptAllocOffset,
                                 records::kClientLastReceiptAllocOffset,
                                 records::kClientFirstLedgerOffset,
                                 records::kClientLastLedgerOffset,
                                 records::kClientFirstBillToOffset};
  for (size_t i = 0; i < 9; ++i) offsets.push_back(records::kClientRatesOffset + 8 * i);
  return offsets;
}

int compareNumbers(double a, double b) {
  if (a < b) return -1;
  return a > b ? 1 : 0;
}

struct NameKey {
  std::string name;
  double number;
};

// Where a client lies against the wanted key in the chain's order (< 0 below it).
int compareByNumber(const records::ClientRecordView& c, double n) {
  return compareNumbers(c.clientNumber(), n);
}

int compareByName(const records::ClientRecordView& c, const NameKey& key) {
  const int byName = c.searchName().compare(key.name);
  if (byName != 0) return byName < 0 ? -1 : 1;
  return compareNumbers(c.clientNumber(), key.number);
}

// Walks from record start backwards while the client lies above the key, then forwards while
// the next one lies below it. Every link is checked against the file and the counted clients.
template <class Compare>
ChainPlace walkToPlace(records::ClientFiles& files, uint64_t start, uint64_t count,
                       records::ClientOrder order, Compare compare) {
  const uint64_t limit = std::min(files.master.physicalCount(), count);
  const std::string what = files.masterName + " client chain";
  records::ChainGuard guard(limit, kLocationChainPlace, what);
  guard.check(start);
  files.master.read(start);
  records::ClientRecordView client(files.master.buffer());
  uint64_t current = start;
  int c = compare(client);
  while (c > 0) {
    const uint64_t previous = client.previous(order);
    if (previous == 0) return {0, current, false};
    guard.check(previous);
    files.master.read(previous);
    current = previous;
    c = compare(client);
  }
  // The way forward passes again over the records the way back came along.
  records::ChainGuard forward(limit, kLocationChainPlace, what);
  for (;;) {
    if (c == 0) return {client.previous(order), client.next(order), true};
    const uint64_t next = client.next(order);
    if (next == 0) return {current, 0, false};
    forward.check(next);
    files.master.read(next);
    c = compare(client);
    if (c > 0) return {current, next, false};
    current = next;
  }
}

// The record the walk starts from: the client of the last key entry below the key (found by
// a binary search), else of entry 1, else record 1 when clients were added to an empty key;
// 0 when there is no client at all. readEntry reads entry i of the key; below tells whether an
// entry lies below the key.
template <class Entry, class Below>
uint64_t startRecord(records::KeyCursor& key, uint64_t masterCount,
                     void (*readEntry)(records::KeyCursor&, uint64_t, Entry&), Below below) {
  Entry entry;
  uint64_t lo = 1;
  uint64_t hi = key.count();
  uint64_t best = 0;
  while (lo <= hi) {
    const uint64_t mid = lo + (hi - lo) / 2;
    readEntry(key, mid, entry);
    if (below(entry)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  uint64_t record = 0;
  if (key.count() >= 1) {
    readEntry(key, best >= 1 ? best : 1, entry);
    record = entry.recordNumber;
  }
  if (record == 0 && masterCount >= 1) record = 1;
  return record;
}

// The count of client records at offset 8 of the key header; one above the client file would
// put the new client past a gap of records that are no clients.
uint64_t masterCount(records::ClientFiles& files) {
  files.key.read(1);
  const uint64_t count = records::KeyHeaderView(files.key.buffer()).masterCount();
  records::checkCount(count, files.master.physicalCount(), kLocationChainPlace,
                      files.keyName + " count of " + files.masterName);
  return count;
}

// Reads record r, lets change alter it, writes it back.
template <class Change>
void relink(records::ClientFiles& files, uint64_t r, Change change) {
  if (r == 0) return;
  files.master.read(r);
  records::ClientRecordView client(files.master.buffer());
  change(client);
  files.master.write(r);
}

// Whether a key holds no entry: the look-ups start their chain walks from a key entry, so the
// first client added to an empty key needs an entry of its own. Every other new client is found
// through the chains from the nearest entry (below it, or above it for one below the first).
bool keyIsEmpty(records::RecordFile& keyFile) {
  return records::KeyCursor(keyFile).count() == 0;
}

// Puts the one entry of an empty key into slot 1, then raises the entry count to 1; the rest of
// record 1 stays as it was.
template <class Put>
void putOnlyEntry(records::RecordFile& keyFile, Put putFirst) {
  const records::KeySlot first = records::keySlot(1);
  keyFile.read(first.record);
  putFirst(keyFile.buffer());
  keyFile.write(first.record);
  keyFile.read(1);
  records::storeCount(keyFile.buffer(), records::kKeyEntryCountOffset, records::kKeyCountWidth, 1);
  keyFile.write(1);
}

}  // namespace

void initNewClient(std::span<uint8_t> rec, double clientNumber) {
  records::blankFill(rec.first(records::kClientRecordLength));
  for (size_t offset : zeroDoubleOffsets()) records::setMbfDouble(rec, offset, 0);
  records::ClientRecordView(rec).setClientNumber(clientNumber);
}

ChainPlace numberChainPlace(records::ClientFiles& files, double n) {
  const uint64_t count = masterCount(files);
  records::KeyCursor key(files.key);
  const uint64_t start =
      startRecord(key, count, records::entryByNumberIndex,
                  [n](const records::ClientKeyEntry& entry) { return entry.clientNumber < n; });
  if (start == 0) return {};
  return walkToPlace(files, start, count, records::ClientOrder::kByNumber,
                     [n](const records::ClientRecordView& c) { return compareByNumber(c, n); });
}

ChainPlace nameChainPlace(records::ClientFiles& files, std::string_view name, double n) {
  const uint64_t count = masterCount(files);
  NameKey wanted{std::string(name), n};
  wanted.name.resize(records::kClientSearchNameWidth, ' ');
  records::KeyCursor key(files.nameKey);
  const uint64_t start = startRecord(
      key, count, records::entryByNameIndex,
      [&](const records::NameKeyEntry& entry) { return entry.searchName < wanted.name; });
  if (start == 0) return {};
  return walkToPlace(files, start, count, records::ClientOrder::kByName,
                     [&](const records::ClientRecordView& c) { return compareByName(c, wanted); });
}

std::optional<uint64_t> appendClient(records::ClientFiles& files, std::span<const uint8_t> client) {
  std::vector<uint8_t> record(client.begin(), client.begin() + records::kClientRecordLength);
  records::ClientRecordView added(record);
  const ChainPlace byNumber = numberChainPlace(files, added.clientNumber());
  if (byNumber.onFile) return std::nullopt;
  const ChainPlace byName = nameChainPlace(files, added.searchName(), added.clientNumber());
  const uint64_t r = masterCount(files) + 1;
  added.setPrevByNumber(byNumber.previous);
  added.setNextByNumber(byNumber.next);
  added.setPrevByName(byName.previous);
  added.setNextByName(byName.next);
  std::copy(record.begin(), record.end(), files.master.buffer().begin());
  files.master.write(r);
  files.key.read(1);
  records::KeyHeaderView(files.key.buffer()).setMasterCount(r);
  files.key.write(1);
  if (keyIsEmpty(files.key)) {
    putOnlyEntry(files.key, [&](std::span<uint8_t> rec) {
      records::putNumberEntry(rec, 1, {added.clientNumber(), r});
    });
  }
  if (keyIsEmpty(files.nameKey)) {
    putOnlyEntry(files.nameKey, [&](std::span<uint8_t> rec) {
      records::putNameEntry(rec, 1, {added.searchName(), r});
    });
  }
  relink(files, byNumber.previous, [&](auto& c) { c.setNextByNumber(r); });
  relink(files, byNumber.next, [&](auto& c) { c.setPrevByNumber(r); });
  relink(files, byName.previous, [&](auto& c) { c.setNextByName(r); });
  relink(files, byName.next, [&](auto& c) { c.setPrevByName(r); });
  return r;
}

}  // namespace client
