/*
 * Looks up code numbers in a sorted index whose record 1 holds the entry count. findShortCode
 * reads the count once, then lets tableSearch pick entries, each fetched by shortCodeEntry. All
 * reads go through the index's one record buffer, replacing what it held.
 */
#include "core/records/short_code.h"

#include <algorithm>
#include <string>

#include "core/records/field_store.h"
#include "core/records/record_file.h"
#include "core/records/table_search.h"

namespace records {

int shortCodeCount(RecordFile& index) {
  if (index.physicalCount() < 1) return 0;
  index.read(1);
  return static_cast<int>(getNumber(index.buffer(), kShortCodeCountOffset, kShortCodeCountWidth));
}

void writeShortCodeCount(RecordFile& index, int count) {
  blankFill(index.buffer());
  storeNumber(index.buffer(), kShortCodeCountOffset, kShortCodeCountWidth, count);
  index.write(1);
}

ShortCodeEntry shortCodeEntry(RecordFile& index, int i, int count) {
  if (i > count) {
    ShortCodeEntry beyond;
    beyond.setShortCode(kShortCodeBeyondEnd);
    return beyond;
  }
  // Entry 1 lies in record 2, after the count.
  index.read(static_cast<uint64_t>(i) + 1);
  return ShortCodeEntry(index.buffer());
}

std::optional<int> findShortCode(RecordFile& index, std::string_view shortCode) {
  // Stored codes are 3 characters wide, so "ab" is compared as "ab " and "abcd" as "abc".
  std::string wanted(kShortCodeWidth, ' ');
  wanted.replace(0, std::min(shortCode.size(), kShortCodeWidth),
                 shortCode.substr(0, kShortCodeWidth));
  const int count = shortCodeCount(index);
  int code = 0;
  auto probe = [&](int64_t i) {
    const ShortCodeEntry entry = shortCodeEntry(index, static_cast<int>(i), count);
    const int order = wanted.compare(entry.shortCode());
    // The code number is kept at the match, because tableSearch returns only the entry's position.
    if (order == 0) code = entry.codeNumber();
    return order;
  };
  if (!tableSearch(count, probe)) return std::nullopt;
  return code;
}

}  // namespace records
