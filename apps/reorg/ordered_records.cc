/*
 * Gives the writing phase one interface over two sources of ordered records and lines. The
 * sort-backed classes pass on what the external sort returns and group lines by comparing owner
 * keys. The gathering classes read the old files directly, records by a prepared list of record
 * numbers and lines by walking each record's chain. In both, a record's entry is taken first, then
 * its lines are started with that key and those bytes and read until an empty span comes.
 */
#include "apps/reorg/ordered_records.h"

#include <algorithm>

#include "apps/reorg/record_order.h"
#include "apps/reorg/sort_entry.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"

namespace reorg {
namespace {

class SortedRecords : public OrderedRecords {
 public:
  explicit SortedRecords(std::unique_ptr<records::ExternalSort> sort) : sort_(std::move(sort)) {}
  bool next(std::span<uint8_t> entry) override { return sort_->next(entry); }
  void remove() override { sort_->remove(); }

 private:
  std::unique_ptr<records::ExternalSort> sort_;
};

class SortedLines : public OrderedLines {
 public:
  SortedLines(std::unique_ptr<records::ExternalSort> sort, size_t lineLength)
      : sort_(std::move(sort)), head_(kLineKeyWidth + lineLength), key_(kSortKeyWidth) {
    // One line entry is held ahead from the start, as the end of a record's lines shows only in
    // the entry that follows them.
    has_ = sort_->next(head_);
  }
  void start(std::span<const uint8_t> key, std::span<const uint8_t>) override {
    std::copy_n(key.begin(), kSortKeyWidth, key_.begin());
  }
  std::span<const uint8_t> next() override {
    // An entry of another owner ends this record's lines and stays in head_ for a later start.
    // Each record that has lines must therefore be started, in sort order: an entry whose owner is
    // passed over would stay at the head and hold back those behind it.
    if (!has_ || !sameOwner(head_, key_)) return {};
    // The line is copied out before head_ is overwritten by the entry after it, which keeps the
    // returned span good until the next call.
    line_.assign(head_.begin() + kLineKeyWidth, head_.end());
    has_ = sort_->next(head_);
    return line_;
  }
  void remove() override { sort_->remove(); }

 private:
  std::unique_ptr<records::ExternalSort> sort_;
  std::vector<uint8_t> head_;  // the next line entry of the sort
  bool has_ = false;
  std::vector<uint8_t> key_;  // the record whose lines are given
  std::vector<uint8_t> line_;
};

class GatheredRecords : public OrderedRecords {
 public:
  // How far ahead of the record copied the first lines are fetched (the records twice as far),
  // so that several wait for memory at once.
  static constexpr size_t kAhead = 16;

  GatheredRecords(std::unique_ptr<records::RecordFile> old, uint64_t records,
                  std::vector<uint32_t> order, int location, const SideFile* side,
                  const SideFileReader* lines)
      : old_(std::move(old)),
        records_(records),
        order_(std::move(order)),
        location_(location),
        side_(side),
        lines_(lines) {
    checkLength();
  }

  bool next(std::span<uint8_t> entry) override {
    if (given_ == order_.size()) {
      // The length is checked again after the last record, in case the file shrank during the
      // reading. An empty order had its only check in the constructor.
      if (given_ > 0 && !checked_) checkLength();
      checked_ = true;
      return false;
    }
    // Must come before the read of r: fetching ahead may read another record through old_, and the
    // buffer taken below has to be that of r.
    fetchAhead();
    const uint64_t r = order_[given_++];
    old_->read(r);
    const std::span<const uint8_t> rec = old_->buffer();
    const double number = records::getMbfDouble(rec, 0);
    // The order was made by client number, so the bits may stay equal from one record to the next
    // but not fall. A lower value means that the record no longer holds the number it was sorted
    // by.
    if (numberBits(number) < previous_) {
      records::reportDamagedFile(location_, old_->path() + ": record " + std::to_string(r) +
                                                " changed while the reorganization read the file");
    }
    previous_ = numberBits(number);
    // The entry gets the same key in front as one from the sort, so the caller need not know which
    // source it has.
    setEntryKey(entry, number, r);
    std::copy(rec.begin(), rec.end(), entry.begin() + kSortKeyWidth);
    return true;
  }

  void remove() override { old_->close(); }

 private:
  // Records are fetched twice as far ahead as their first lines, whose links are read from the
  // records fetched before.
  void fetchAhead() {
    // With given_ at 100, record order_[132] is fetched along with the first line of order_[116],
    // which was itself fetched when given_ was 84. Near the end of the order the steps drop out
    // one after the other.
    if (given_ + 2 * kAhead < order_.size()) old_->prefetchWhole(order_[given_ + 2 * kAhead]);
    if (lines_ != nullptr && given_ + kAhead < order_.size()) {
      old_->read(order_[given_ + kAhead]);
      lines_->prefetch(records::getLink(old_->buffer(), side_->ownerLink));
    }
  }

  void checkLength() {
    // A file that has grown passes, since the order names no record beyond the old count.
    if (old_->physicalCount() >= records_) return;
    records::reportDamagedFile(location_, old_->path() + ": shorter than when it was read");
  }

  std::unique_ptr<records::RecordFile> old_;
  uint64_t records_;
  std::vector<uint32_t> order_;
  int location_;
  size_t given_ = 0;
  uint64_t previous_ = 0;
  bool checked_ = false;
  const SideFile* side_;
  const SideFileReader* lines_;
};

class GatheredLines : public OrderedLines {
 public:
  // The walk is built on *old_, so old_ has to stay declared before walk_. The side description is
  // held by reference and must outlive this object.
  GatheredLines(const SideFile& side, std::unique_ptr<SideFileReader> old)
      : side_(side), old_(std::move(old)), walk_(side, *old_) {}
  void start(std::span<const uint8_t>, std::span<const uint8_t> record) override {
    walk_.start(records::getLink(record, side_.ownerLink));
  }
  std::span<const uint8_t> next() override { return walk_.next(); }
  void remove() override { old_->close(); }

 private:
  const SideFile& side_;
  std::unique_ptr<SideFileReader> old_;
  ChainWalk walk_;
};

}  // namespace

std::unique_ptr<OrderedRecords> sortedRecords(std::unique_ptr<records::ExternalSort> sort) {
  return std::make_unique<SortedRecords>(std::move(sort));
}

std::unique_ptr<OrderedLines> sortedLines(std::unique_ptr<records::ExternalSort> sort,
                                          size_t lineLength) {
  return std::make_unique<SortedLines>(std::move(sort), lineLength);
}

std::unique_ptr<OrderedRecords> gatheredRecords(std::unique_ptr<records::RecordFile> old,
                                                uint64_t records, std::vector<uint32_t> order,
                                                int location, const SideFile* side,
                                                const SideFileReader* lines) {
  return std::make_unique<GatheredRecords>(std::move(old), records, std::move(order), location,
                                           side, lines);
}

std::unique_ptr<OrderedLines> gatheredLines(const SideFile& side,
                                            std::unique_ptr<SideFileReader> old) {
  return std::make_unique<GatheredLines>(side, std::move(old));
}

}  // namespace reorg
