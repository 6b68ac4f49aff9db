// The client key (qkclient.key) and the name key (qkname.key), 256-byte records.
// Record 1 of the client key is the count header of the client and transaction files; record 1
// of the name key holds its entry count. From record 2 on each key packs 16 entries of 16 bytes:
// entry i lies in record floor((i + 15) / 16) + 1, slot i - 16 * (record - 2).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records/file_catalogue.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

inline constexpr int kLocationKeyCount = 1204;

// Record 1 of the client key (the rest of the record is blanks)
// OFFSET WIDTH DESCRIPTION
//    0     8  entry count of the client key (number text)
//    8     8  records of qkclient.dta
//   16     8  records of qkfee.dta
//   24     8  records of qkfdesc1.dta
//   32     8  records of qkexp.dta
//   40     8  records of qkedesc1.dta
//   48   208  blanks
// Record 1 of the name key: offset 0, 8 bytes, entry count; the rest blanks.
//
// An entry, 16 to a record from record 2 on
// OFFSET WIDTH DESCRIPTION
//    0     8  client number (MbfDouble) or search name (8 characters of text)
//    8     8  record number in qkclient.dta (MbfDouble)
inline constexpr size_t kKeyEntryCountOffset = 0;
inline constexpr size_t kKeyMasterCountOffset = 8;
inline constexpr size_t kKeyFeeCountOffset = 16;
inline constexpr size_t kKeyFeeDescCountOffset = 24;
inline constexpr size_t kKeyCostCountOffset = 32;
inline constexpr size_t kKeyCostDescCountOffset = 40;
inline constexpr size_t kKeyCountWidth = 8;
inline constexpr size_t kKeyHeaderBlanksOffset = 48, kKeyHeaderBlanksWidth = 208;
inline constexpr size_t kKeyEntryKeyOffset = 0, kKeyEntryKeyWidth = 8;
inline constexpr size_t kKeyEntryRecordOffset = 8, kKeyEntryRecordWidth = 8;
inline constexpr size_t kKeyEntryWidth = 16;
inline constexpr size_t kKeyEntriesPerRecord = 16;
static_assert(6 * kKeyCountWidth + kKeyHeaderBlanksWidth == kClientKeyRecordLength);
static_assert(kKeyEntryKeyWidth + kKeyEntryRecordWidth == kKeyEntryWidth);
static_assert(kKeyEntriesPerRecord * kKeyEntryWidth == kClientKeyRecordLength);

// The counts of record 1 of the client key, in order, by name.
inline constexpr std::array<LayoutField, 7> kClientKeyHeaderFields = {{
    {"clientCount", kKeyEntryCountOffset, kKeyCountWidth, FieldEncoding::kNumberText},
    {"masterCount", kKeyMasterCountOffset, kKeyCountWidth, FieldEncoding::kNumberText},
    {"feeCount", kKeyFeeCountOffset, kKeyCountWidth, FieldEncoding::kNumberText},
    {"feeDescCount", kKeyFeeDescCountOffset, kKeyCountWidth, FieldEncoding::kNumberText},
    {"costCount", kKeyCostCountOffset, kKeyCountWidth, FieldEncoding::kNumberText},
    {"costDescCount", kKeyCostDescCountOffset, kKeyCountWidth, FieldEncoding::kNumberText},
    {"rest", kKeyHeaderBlanksOffset, kKeyHeaderBlanksWidth, FieldEncoding::kText},
}};
static_assert(layoutIsContiguous(kClientKeyHeaderFields) &&
              layoutWidth(kClientKeyHeaderFields) == kClientKeyRecordLength);

// One entry of a key record (the key field named by the file: clientNumber or searchName); the
// record holds kKeyEntriesPerRecord of them one after the other.
inline constexpr std::array<LayoutField, 2> kKeyEntryFields = {{
    {"key", kKeyEntryKeyOffset, kKeyEntryKeyWidth, FieldEncoding::kMbfDouble},
    {"recordNumber", kKeyEntryRecordOffset, kKeyEntryRecordWidth, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kKeyEntryFields) &&
              layoutWidth(kKeyEntryFields) == kKeyEntryWidth);

// What entryByNumberIndex gives past the last entry: beyond every client number.
inline constexpr double kBeyondLastClient = 999999995904.0;
// What entryByNameIndex gives past the last entry: twelve small z, above every search name.
inline constexpr std::string_view kBeyondLastName = "zzzzzzzzzzzz";

struct ClientKeyEntry {
  double clientNumber = 0;
  uint64_t recordNumber = 0;
};

struct NameKeyEntry {
  std::string searchName;
  uint64_t recordNumber = 0;
};

// Where entry i (from 1) of a key file lies.
struct KeySlot {
  uint64_t record;  // record of the key file, 2 and on
  size_t offset;    // byte of the entry within that record
};
// REQUIRES: i >= 1.
KeySlot keySlot(uint64_t i);

// A count kept as number text, as a record count: negative or unreadable text is 0, and a value
// too large to be any count is cut to 2^53.
uint64_t countField(std::span<const uint8_t> rec, size_t offset, size_t width);
// Right store of a count as number text.
void storeCount(std::span<uint8_t> rec, size_t offset, size_t width, uint64_t count);

// Typed counts of record 1 of the client key.
class KeyHeaderView {
 public:
  // REQUIRES: rec.size() >= 256.
  explicit KeyHeaderView(std::span<uint8_t> rec) : rec_(rec) {}
  uint64_t entryCount() const { return countField(rec_, kKeyEntryCountOffset, 8); }
  void setEntryCount(uint64_t n) { storeCount(rec_, kKeyEntryCountOffset, 8, n); }
  uint64_t masterCount() const { return countField(rec_, kKeyMasterCountOffset, 8); }
  void setMasterCount(uint64_t n) { storeCount(rec_, kKeyMasterCountOffset, 8, n); }
  uint64_t feeCount() const { return countField(rec_, kKeyFeeCountOffset, 8); }
  void setFeeCount(uint64_t n) { storeCount(rec_, kKeyFeeCountOffset, 8, n); }
  uint64_t feeDescCount() const { return countField(rec_, kKeyFeeDescCountOffset, 8); }
  void setFeeDescCount(uint64_t n) { storeCount(rec_, kKeyFeeDescCountOffset, 8, n); }
  uint64_t costCount() const { return countField(rec_, kKeyCostCountOffset, 8); }
  void setCostCount(uint64_t n) { storeCount(rec_, kKeyCostCountOffset, 8, n); }
  uint64_t costDescCount() const { return countField(rec_, kKeyCostDescCountOffset, 8); }
  void setCostDescCount(uint64_t n) { storeCount(rec_, kKeyCostDescCountOffset, 8, n); }

 private:
  std::span<uint8_t> rec_;
};

// Writes entry slot k (1 to 16) of a key record buffer.
void putNumberEntry(std::span<uint8_t> keyRecord, size_t slot, const ClientKeyEntry& entry);
void putNameEntry(std::span<uint8_t> keyRecord, size_t slot, const NameKeyEntry& entry);

// Reads the entries of one key file for one look-up: record 1 (the count) when made, then a key
// record only when the wanted entry lies in none of the records it holds. It holds three: the
// two that bracket a binary search (named by narrow) and the one probed last, so that probes
// alternating across a record boundary read each record once. Valid while nothing else writes
// the key file.
class KeyCursor {
 public:
  explicit KeyCursor(RecordFile& key);
  uint64_t count() const { return count_; }
  // The 16 bytes of entry i. REQUIRES: 1 <= i <= count().
  std::span<const uint8_t> entry(uint64_t i);
  // The search goes on between entries lo and hi: the records holding entries lo - 1 and hi + 1
  // stay loaded.
  void narrow(uint64_t lo, uint64_t hi);

 private:
  struct Held {
    uint64_t record = 0;  // 0 = none
    std::array<uint8_t, kClientKeyRecordLength> bytes{};
  };
  RecordFile& key_;
  uint64_t count_;
  std::array<Held, 3> held_{};
  uint64_t keptLow_ = 0;  // the records narrow asked to keep
  uint64_t keptHigh_ = 0;
};

// Client key entry i; past the count the client number is kBeyondLastClient and the record
// number is left as it was.
void entryByNumberIndex(KeyCursor& key, uint64_t i, ClientKeyEntry& entry);
// Name key entry i; past the count the search name is kBeyondLastName and the record number is
// left as it was.
void entryByNameIndex(KeyCursor& key, uint64_t i, NameKeyEntry& entry);

// The entry counts at offset 0 of record 1 of the client key and of the name key. A count above
// the entries the file holds is reported as a damaged file (location kLocationKeyCount), here
// and when a KeyCursor is made.
uint64_t clientCount(RecordFile& clientKey);
uint64_t nameCount(RecordFile& nameKey);

}  // namespace records
