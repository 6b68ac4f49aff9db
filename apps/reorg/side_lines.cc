#include "apps/reorg/side_lines.h"

#include <unordered_set>

#include "apps/reorg/reorg_files.h"
#include "apps/reorg/sort_entry.h"
#include "core/records/description_line.h"
#include "core/records/field_store.h"
#include "core/records/payment_alloc.h"

namespace reorg {
namespace {

constexpr SideFile kFeeLines{
    records::kFeeDescFileName, records::kFeeDescRecordLength, false,
    records::kNextDescOffset,  records::kFeeFirstDescOffset,  records::kMaxDescriptionLines,
    "description chain",       records::kDescTextWidth};
constexpr SideFile kCostLines{
    records::kCostDescFileName, records::kCostDescRecordLength, false,
    records::kNextDescOffset,   records::kCostFirstDescOffset,  records::kMaxDescriptionLines,
    "description chain",        records::kDescTextWidth};
constexpr SideFile kAllocLines{records::kPaymentAllocFileName,
                               records::kPaymentAllocRecordLength,
                               true,
                               records::kNextPaymentAllocOffset,
                               records::kFirstPaymentAllocOffset,
                               0,
                               "payment allocation chain",
                               records::kAllocDataWidth};

bool inFile(const SideFile& side, const SideFileReader& old, uint64_t link) {
  return link >= (side.header ? 2u : 1u) && link <= old.physicalCount();
}

uint64_t maxLines(const SideFile& side, const SideFileReader& old) {
  return side.maxLines != 0 ? side.maxLines : old.physicalCount();
}

}  // namespace

const SideFile* sideFileOf(int file) {
  switch (file) {
    case kFeeFile:
      return &kFeeLines;
    case kCostFile:
      return &kCostLines;
    case kLedgerFile:
      return &kAllocLines;
    default:
      return nullptr;
  }
}

void collectLines(const SideFile& side, SideFileReader& old, std::span<const uint8_t> entry,
                  int file, records::ExternalSort& lines, RejectStore& rejects) {
  const auto record = entry.subspan(kSortKeyWidth);
  uint64_t link = records::getLink(record, side.ownerLink);
  const uint64_t limit = maxLines(side, old);
  std::vector<uint8_t> line(kLineKeyWidth + side.length);
  std::memcpy(line.data(), entry.data(), kSortKeyWidth);
  std::unordered_set<uint64_t> met;
  for (uint64_t k = 0; link != 0; ++k) {
    const bool again = !met.insert(link).second;
    if (!inFile(side, old, link) || k == limit || again) {
      rejects.note(file, entryOldRecord(entry),
                   std::string(side.what) + " cut after " + std::to_string(k) + " lines at link " +
                       std::to_string(link) + (again ? ", a line met before" : ""));
      return;
    }
    const auto bytes = old.read(link);
    putBigEndian(line.data() + 16, k);
    std::memcpy(line.data() + kLineKeyWidth, bytes.data(), side.length);
    lines.add(line);
    link = records::getLink(bytes, side.nextOffset);
  }
}

std::vector<std::string> chainTexts(const SideFile& side, SideFileReader& old, uint64_t first) {
  std::vector<std::string> texts;
  const uint64_t limit = maxLines(side, old);
  std::unordered_set<uint64_t> met;
  for (uint64_t link = first;
       link != 0 && inFile(side, old, link) && texts.size() < limit && met.insert(link).second;) {
    const auto line = old.read(link);
    texts.push_back(records::getText(line, 0, side.textWidth));
    link = records::getLink(line, side.nextOffset);
  }
  return texts;
}

}  // namespace reorg
