/*
 * Follows the linked lines of a record through its old side file. collectLines hands them to the
 * line sort, checkLines only notes a cut, and chainTexts returns their texts. Each drives a
 * ChainWalk, which gives no line until start is called and stops at the first link it cannot
 * follow. sideFileOf picks the offsets and limits that steer the walk, or null for a file without
 * side lines.
 */
#include "apps/reorg/side_lines.h"

#include <algorithm>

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
// Here record 1 is the count record, so a link of 1 cuts the chain; the limit of 0 makes maxLines
// use the number of records in the file.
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

void ChainWalk::start(uint64_t first) {
  link_ = first;
  lines_ = 0;
  metBefore_ = false;
  ended_ = false;
  listed_ = 0;
  metSet_.clear();
}

// The first 32 links are searched in the list; the 33rd new one copies them to the set, which
// alone is used from then on. start has to clear the set too, or links of the previous chain would
// count as met.
bool ChainWalk::meet(uint64_t link) {
  if (metSet_.empty()) {
    const auto listed = metList_.begin() + static_cast<std::ptrdiff_t>(listed_);
    if (std::find(metList_.begin(), listed, link) != listed) return false;
    if (listed_ < kListed) {
      metList_[listed_++] = link;
      return true;
    }
    metSet_.insert(metList_.begin(), metList_.end());
  }
  return metSet_.insert(link).second;
}

std::span<uint8_t> ChainWalk::next() {
  if (ended_ || link_ == 0) return {};
  metBefore_ = !meet(link_);
  // link_ stays on the refused link, which is how cut tells this end from a sound one at 0. Under
  // a limit of 3 the third line is still given, and a non-zero link in it cuts the chain after 3
  // lines.
  if (!inFile(side_, old_, link_) || lines_ == maxLines(side_, old_) || metBefore_) {
    ended_ = true;
    return {};
  }
  const std::span<uint8_t> bytes = old_.read(link_);
  ++lines_;
  link_ = records::getLink(bytes, side_.nextOffset);
  return bytes;
}

std::string ChainWalk::cutText() const {
  return std::string(side_.what) + " cut after " + std::to_string(lines_) + " lines at link " +
         std::to_string(link_) + (metBefore_ ? ", a line met before" : "");
}

void collectLines(const SideFile& side, SideFileReader& old, std::span<const uint8_t> entry,
                  int file, records::ExternalSort& lines, RejectStore& rejects) {
  ChainWalk walk(side, old);
  walk.start(records::getLink(entry.subspan(kSortKeyWidth), side.ownerLink));
  std::vector<uint8_t> line(kLineKeyWidth + side.length);
  std::memcpy(line.data(), entry.data(), kSortKeyWidth);
  for (std::span<uint8_t> bytes = walk.next(); !bytes.empty(); bytes = walk.next()) {
    // The walk has already counted this line, so the first gets place 0. High byte first makes
    // byte order follow number order: 255 ends in 00 FF, 256 in 01 00.
    putBigEndian(line.data() + 16, walk.lines() - 1);
    std::memcpy(line.data() + kLineKeyWidth, bytes.data(), side.length);
    lines.add(line);
  }
  // Lines added before the cut stay in the sort.
  if (walk.cut()) rejects.note(file, entryOldRecord(entry), walk.cutText());
}

void checkLines(ChainWalk& walk, std::span<const uint8_t> record, uint64_t oldRecord, int file,
                RejectStore& rejects) {
  walk.start(records::getLink(record, walk.side().ownerLink));
  while (!walk.next().empty()) {
  }
  if (walk.cut()) rejects.note(file, oldRecord, walk.cutText());
}

std::vector<std::string> chainTexts(const SideFile& side, SideFileReader& old, uint64_t first) {
  std::vector<std::string> texts;
  ChainWalk walk(side, old);
  walk.start(first);
  for (std::span<uint8_t> line = walk.next(); !line.empty(); line = walk.next()) {
    texts.push_back(records::getText(line, 0, side.textWidth));
  }
  return texts;
}

}  // namespace reorg
