/*
 * Turns entry numbers into places in the client and name key files, reads and writes entries and
 * counts there, and serves a binary search from a few key records held in memory. A KeyCursor
 * reads record 1 for the count, then entryByNumberIndex and entryByNameIndex decode the bytes its
 * entry method returns. Reads pass through the RecordFile's buffer, so the count is taken from it
 * before another record is read.
 */
#include "core/records/client_key.h"

#include <algorithm>
#include <cmath>

#include "core/records/chain_walk.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace records {
namespace {

// Up to this value a double holds each whole number exactly, so the cast in countField loses
// nothing.
constexpr double kLargestCount = 9007199254740992.0;  // 2^53

std::span<uint8_t> entryBytes(std::span<uint8_t> keyRecord, size_t slot) {
  return keyRecord.subspan((slot - 1) * kKeyEntryWidth, kKeyEntryWidth);
}

// The entry count at offset 0 of record 1, checked against the entries the key file holds.
// REQUIRES: record 1 is in the buffer.
uint64_t checkedEntryCount(RecordFile& key) {
  const uint64_t count = countField(key.buffer(), kKeyEntryCountOffset, kKeyCountWidth);
  const uint64_t records = key.physicalCount();
  // Record 1 holds no entries: 3 records give room for 32. The test keeps the unsigned subtraction
  // from wrapping in an empty file.
  const uint64_t capacity = records > 1 ? (records - 1) * kKeyEntriesPerRecord : 0;
  checkCount(count, capacity, kLocationKeyCount, key.path() + " entries");
  return count;
}

}  // namespace

KeySlot keySlot(uint64_t i) {
  // Entry 16 gives q = 1, k = 16: record 2, offset 240. Entry 17 gives q = 2, k = 1: record 3,
  // offset 0.
  const uint64_t q = (i + kKeyEntriesPerRecord - 1) / kKeyEntriesPerRecord;
  const uint64_t k = i - kKeyEntriesPerRecord * (q - 1);
  return {q + 1, static_cast<size_t>((k - 1) * kKeyEntryWidth)};
}

uint64_t countField(std::span<const uint8_t> rec, size_t offset, size_t width) {
  const double v = std::floor(getNumber(rec, offset, width));
  // Written as a negation so that a NaN also counts as 0.
  if (!(v > 0)) return 0;
  return static_cast<uint64_t>(std::min(v, kLargestCount));
}

void storeCount(std::span<uint8_t> rec, size_t offset, size_t width, uint64_t count) {
  storeNumber(rec, offset, width, static_cast<double>(count));
}

void putNumberEntry(std::span<uint8_t> keyRecord, size_t slot, const ClientKeyEntry& entry) {
  auto e = entryBytes(keyRecord, slot);
  setMbfDouble(e, kKeyEntryKeyOffset, entry.clientNumber);
  setMbfDouble(e, kKeyEntryRecordOffset, static_cast<double>(entry.recordNumber));
}

void putNameEntry(std::span<uint8_t> keyRecord, size_t slot, const NameKeyEntry& entry) {
  auto e = entryBytes(keyRecord, slot);
  leftStore(e, kKeyEntryKeyOffset, kKeyEntryKeyWidth, entry.searchName);
  setMbfDouble(e, kKeyEntryRecordOffset, static_cast<double>(entry.recordNumber));
}

KeyCursor::KeyCursor(RecordFile& key) : key_(key) {
  key_.read(1);
  count_ = checkedEntryCount(key_);
}

// The span points into held_, so it is good only until a later call reuses that slot.
std::span<const uint8_t> KeyCursor::entry(uint64_t i) {
  const KeySlot slot = keySlot(i);
  Held* into = nullptr;
  for (Held& held : held_) {
    if (held.record == slot.record) {
      return std::span<const uint8_t>(held.bytes).subspan(slot.offset, kKeyEntryWidth);
    }
    // Record 0 marks an empty slot, and keptLow_ or keptHigh_ of 0 means nothing to keep; without
    // the first test the empty slots would count as kept.
    const bool kept = held.record != 0 && (held.record == keptLow_ || held.record == keptHigh_);
    if (!into && !kept) into = &held;
  }
  // Three records held and at most two kept: one is always free to take the new record.
  key_.read(slot.record);
  std::copy(key_.buffer().begin(), key_.buffer().end(), into->bytes.begin());
  into->record = slot.record;
  return std::span<const uint8_t>(into->bytes).subspan(slot.offset, kKeyEntryWidth);
}

void KeyCursor::narrow(uint64_t lo, uint64_t hi) {
  // No entry lies outside the range on a side where the search has not yet moved, so nothing is
  // kept there.
  keptLow_ = lo > 1 ? keySlot(lo - 1).record : 0;
  keptHigh_ = hi < count_ ? keySlot(hi + 1).record : 0;
}

void entryByNumberIndex(KeyCursor& key, uint64_t i, ClientKeyEntry& entry) {
  if (i > key.count()) {
    entry.clientNumber = kBeyondLastClient;
    return;
  }
  const auto e = key.entry(i);
  entry.clientNumber = getMbfDouble(e, kKeyEntryKeyOffset);
  entry.recordNumber = getLink(e, kKeyEntryRecordOffset);
}

void entryByNameIndex(KeyCursor& key, uint64_t i, NameKeyEntry& entry) {
  if (i > key.count()) {
    entry.searchName = std::string(kBeyondLastName);
    return;
  }
  const auto e = key.entry(i);
  entry.searchName = getText(e, kKeyEntryKeyOffset, kKeyEntryKeyWidth);
  entry.recordNumber = getLink(e, kKeyEntryRecordOffset);
}

uint64_t clientCount(RecordFile& clientKey) {
  clientKey.read(1);
  return checkedEntryCount(clientKey);
}

uint64_t nameCount(RecordFile& nameKey) {
  nameKey.read(1);
  return checkedEntryCount(nameKey);
}

}  // namespace records
