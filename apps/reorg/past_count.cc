/*
 * Takes the fee and cost counts from the first client key record and notes the links that point
 * past them. The counts must be read before links are noted, since each link is compared with its
 * file's count. An answer of keeps is final only when all links into that file have been noted.
 */
#include "apps/reorg/past_count.h"

#include "apps/reorg/reorg_files.h"
#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace reorg {

PastCount PastCount::read(const std::string& dataPath) {
  PastCount past;
  const std::string keyName = records::dataFileName(dataPath, records::kClientKeyFileName);
  // Without a key file, or with an empty one, both counts stay unset and keeps accepts every
  // record.
  if (!records::fileExists(keyName)) return past;
  records::RecordFile key;
  key.open(keyName, records::kClientKeyRecordLength);
  if (key.physicalCount() > 0) {
    key.read(1);
    const records::KeyHeaderView header(key.buffer());
    past.files_[0].count = header.feeCount();
    past.files_[1].count = header.costCount();
  }
  key.close();
  return past;
}

std::optional<size_t> PastCount::indexOf(int file) {
  if (file == kFeeFile) return 0;
  if (file == kCostFile) return 1;
  return std::nullopt;
}

std::optional<uint64_t> PastCount::count(int file) const {
  const std::optional<size_t> i = indexOf(file);
  return i ? files_[*i].count : std::nullopt;
}

void PastCount::linksOfClient(std::span<const uint8_t> client) {
  for (size_t offset : {records::kClientFirstFeeOffset, records::kClientLastFeeOffset}) {
    linkInto(kFeeFile, records::getLink(client, offset));
  }
  for (size_t offset : {records::kClientFirstCostOffset, records::kClientLastCostOffset}) {
    linkInto(kCostFile, records::getLink(client, offset));
  }
}

void PastCount::linkInto(int file, uint64_t link) {
  const std::optional<uint64_t> n = count(file);
  // Links within the count need no note, as keeps accepts those records anyway; a link of 0 is
  // never noted.
  if (n && link > *n) files_[*indexOf(file)].linked.insert(link);
}

bool PastCount::keeps(int file, uint64_t r) const {
  // With a count of 500, record 500 stays without a link, while 501 stays only if a link to 501
  // was noted.
  const std::optional<uint64_t> n = count(file);
  return !n || r <= *n || files_[*indexOf(file)].linked.count(r) > 0;
}

}  // namespace reorg
