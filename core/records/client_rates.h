// Client rates (qkclrate.dta, 176 bytes): record 1 holds the number of rate records n as number
// text (0 = client rates not used); records 2 to n + 1, in ascending client number, give a client
// up to 24 (timekeeper, rate) entries. findClientRates finds a client's record by binary search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// A forward declaration is enough here, since the functions below take the file by reference only.
class RecordFile;

// qkclrate.dta
// OFFSET        WIDTH DESCRIPTION
//      0            8 record 1: number of rate records n, number text; the rest blanks
//      0            8 clientNumber: MbfDouble, the client
//      8 + 7(k-1)   3 rateKey k (k = 1 to 24): digit code, the timekeeper the rate applies to
//     11 + 7(k-1)   4 rateValue k: MbfSingle, that timekeeper's rate for the client, cents
inline constexpr size_t kClientRatesCountOffset = 0, kClientRatesCountWidth = 8;
// Shares offset 0 with the count: the same 8 bytes are number text in record 1 and an MbfDouble
// from record 2 on. Nothing in the bytes tells the two apart, so the record number decides which
// constant applies.
inline constexpr size_t kClientRatesClientOffset = 0;
// Place of the key in entry 1; entry k lies 7 * (k - 1) bytes further on, so the key of entry 24
// starts at 8 + 161 = 169.
inline constexpr size_t kRateKeyOffset = 8, kRateKeyWidth = 3;
// Directly after the 3 key bytes (8 + 3). The value of entry 24 takes bytes 172 to 175, the last
// of the record.
inline constexpr size_t kRateValueOffset = 11;
// An entry is 3 key bytes plus 4 value bytes, and 8 + 24 * 7 = 176 fills the record with no bytes
// left over. A wider or an additional entry therefore needs a longer record.
inline constexpr size_t kRateEntryWidth = 7, kRateEntryCount = 24;

// Describes only the first 8 bytes of record 1. The other 168 are blanks, so this table has no
// check against the record length as kClientRatesFields has.
inline constexpr std::array<LayoutField, 1> kClientRatesHeaderFields{{
    {"rateRecordCount", kClientRatesCountOffset, kClientRatesCountWidth,
     FieldEncoding::kNumberText},
}};
// One client number plus 24 pairs makes 49 fields. The names count from 1 and the offset factors
// from 0, so rateKey5 goes with 4 * kRateEntryWidth. In the array, key k stands at index 2k - 1
// and value k at index 2k.
inline constexpr std::array<LayoutField, 49> kClientRatesFields{{
    {"clientNumber", kClientRatesClientOffset, 8, FieldEncoding::kMbfDouble},
    {"rateKey1", kRateKeyOffset + 0 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue1", kRateValueOffset + 0 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey2", kRateKeyOffset + 1 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue2", kRateValueOffset + 1 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey3", kRateKeyOffset + 2 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue3", kRateValueOffset + 2 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey4", kRateKeyOffset + 3 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue4", kRateValueOffset + 3 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey5", kRateKeyOffset + 4 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue5", kRateValueOffset + 4 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey6", kRateKeyOffset + 5 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue6", kRateValueOffset + 5 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey7", kRateKeyOffset + 6 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue7", kRateValueOffset + 6 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey8", kRateKeyOffset + 7 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue8", kRateValueOffset + 7 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey9", kRateKeyOffset + 8 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue9", kRateValueOffset + 8 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey10", kRateKeyOffset + 9 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue10", kRateValueOffset + 9 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey11", kRateKeyOffset + 10 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue11", kRateValueOffset + 10 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey12", kRateKeyOffset + 11 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue12", kRateValueOffset + 11 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey13", kRateKeyOffset + 12 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue13", kRateValueOffset + 12 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey14", kRateKeyOffset + 13 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue14", kRateValueOffset + 13 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey15", kRateKeyOffset + 14 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue15", kRateValueOffset + 14 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey16", kRateKeyOffset + 15 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue16", kRateValueOffset + 15 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey17", kRateKeyOffset + 16 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue17", kRateValueOffset + 16 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey18", kRateKeyOffset + 17 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue18", kRateValueOffset + 17 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey19", kRateKeyOffset + 18 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue19", kRateValueOffset + 18 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey20", kRateKeyOffset + 19 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue20", kRateValueOffset + 19 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey21", kRateKeyOffset + 20 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue21", kRateValueOffset + 20 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey22", kRateKeyOffset + 21 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue22", kRateValueOffset + 21 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey23", kRateKeyOffset + 22 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue23", kRateValueOffset + 22 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
    {"rateKey24", kRateKeyOffset + 23 * kRateEntryWidth, kRateKeyWidth, FieldEncoding::kDigitCode},
    {"rateValue24", kRateValueOffset + 23 * kRateEntryWidth, 4, FieldEncoding::kMbfSingle},
}};
// The field widths add up to 8 + 24 * (3 + 4) = 176, so a changed width in the table stops the
// build unless the record length follows.
static_assert(layoutIsContiguous(kClientRatesFields) &&
              layoutWidth(kClientRatesFields) == kClientRateRecordLength);

// Typed access to one rate record, from record 2 on. Record 1 does not fit this class, because
// clientNumber would decode its number text as an MbfDouble. The entry accessors leave the range
// of k to the caller.
class ClientRates : public FixedRecord<kClientRateRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  // The sort key of the file; findClientRates compares the same field straight from the file's
  // buffer while it searches.
  double clientNumber() const { return mbfDouble(kClientRatesClientOffset); }
  // The records must stay in ascending client number. A record written back with a number out of
  // that order can be missed by the binary search, and can mislead it for other clients too.
  void setClientNumber(double number) { setDouble(kClientRatesClientOffset, number); }
  // REQUIRES: 1 <= k <= 24. The timekeeper number of entry k as stored (3 characters).
  std::string rateKey(int k) const { return text(entryOffset(kRateKeyOffset, k), kRateKeyWidth); }
  // REQUIRES: 1 <= k <= 24. Touches only the 3 key characters; the rate beside them stays, so
  // giving an entry to another timekeeper takes setRateValue as well.
  void setRateKey(int k, std::string_view code) {
    setText(entryOffset(kRateKeyOffset, k), kRateKeyWidth, code);
  }
  // REQUIRES: 1 <= k <= 24. In cents. The stored single has 24 significant bits, so whole cents
  // are exact up to 16,777,216 (167,772.16 in units of 100 cents).
  double rateValue(int k) const { return mbfSingle(entryOffset(kRateValueOffset, k)); }
  // REQUIRES: 1 <= k <= 24. The rate is narrowed from double to single, so a value such as 0.1
  // does not read back as the identical double; compare after a round trip with that in mind.
  void setRateValue(int k, double rate) { setSingle(entryOffset(kRateValueOffset, k), rate); }

 private:
  // The byte where a part of entry k starts; first selects the key or the value of entry 1. For k
  // = 3 the key is at 8 + 14 = 22 and the value at 11 + 14 = 25. k must be at least 1: with 0 the
  // unsigned arithmetic wraps to 7 bytes before first, which for the key is byte 1, inside the
  // client number.
  static size_t entryOffset(size_t first, int k) {
    return first + kRateEntryWidth * static_cast<size_t>(k - 1);
  }
};

// The number of client-rate records in record 1 of an open qkclrate.dta.
uint64_t clientRatesCount(RecordFile& rates);

// Binary search of records 2 to n + 1 for the client; its rate record, or nothing (also when n
// is 0, without reading a data record).
std::optional<ClientRates> findClientRates(RecordFile& rates, double clientNumber);

}  // namespace records
