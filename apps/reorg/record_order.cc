/*
 * Orders records by number without a full sort where it can. sortedByNumber sorts one set and
 * turns its distinct numbers into places: number i of the list has place 2i + 1, and the even
 * places are the gaps around them. placedAmong then puts another set in the same order by counting
 * its records per place. Both empty the records added, so each set is ordered once.
 */
#include "apps/reorg/record_order.h"

#include <algorithm>

namespace reorg {
namespace {

// The high bits of the product choose the slot, hence the right shift by callers.
uint64_t slotHash(uint64_t number) {
  return number * 0x9E3779B97F4A7C15ULL;
}

}  // namespace

ClientPlaces::ClientPlaces(std::vector<uint64_t> numbers) : numbers_(std::move(numbers)) {
  size_t capacity = 1;
  shift_ = 64;
  // The table is at most half full, so a probe always meets an empty slot. Three numbers give 8
  // slots and a shift of 61.
  while (capacity < 2 * numbers_.size()) {
    capacity <<= 1;
    --shift_;
  }
  // 0 marks an empty slot, so no number in the list may be 0.
  slots_.assign(capacity, 0);
  index_.assign(capacity, 0);
  for (size_t i = 0; i < numbers_.size(); ++i) {
    size_t h = shift_ == 64 ? 0 : static_cast<size_t>(slotHash(numbers_[i]) >> shift_);
    while (slots_[h] != 0) h = (h + 1) & (capacity - 1);
    slots_[h] = numbers_[i];
    index_[h] = static_cast<uint32_t>(i);
  }
}

uint32_t ClientPlaces::placeOf(uint64_t number) const {
  const size_t mask = slots_.size() - 1;
  // A shift by 64 is undefined in C++; it would arise with an empty list, whose single slot is 0.
  for (size_t h = shift_ == 64 ? 0 : static_cast<size_t>(slotHash(number) >> shift_);
       slots_[h] != 0; h = (h + 1) & mask) {
    if (slots_[h] == number) return 2 * index_[h] + 1;
  }
  // Among 10, 20 and 30, the number 20 has place 3, while 25 falls in gap 4, 5 in gap 0 and 40 in
  // gap 6.
  const auto above = std::lower_bound(numbers_.begin(), numbers_.end(), number);
  return static_cast<uint32_t>(2 * (above - numbers_.begin()));
}

void RecordOrder::add(uint64_t number, uint64_t record) {
  if (!kept_.empty() && record < kept_.back().record) inRecordOrder_ = false;
  kept_.push_back({number, record});
}

std::vector<uint32_t> RecordOrder::sortedByNumber(ClientPlaces& places) {
  std::sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) {
    return a.number != b.number ? a.number < b.number : a.record < b.record;
  });
  std::vector<uint32_t> order(kept_.size());
  std::vector<uint64_t> numbers;
  for (size_t k = 0; k < kept_.size(); ++k) {
    order[k] = static_cast<uint32_t>(kept_[k].record);
    if (numbers.empty() || numbers.back() != kept_[k].number) numbers.push_back(kept_[k].number);
  }
  kept_ = {};
  places = ClientPlaces(std::move(numbers));
  return order;
}

std::vector<uint32_t> RecordOrder::placedAmong(const ClientPlaces& places) {
  if (!inRecordOrder_) {
    std::sort(kept_.begin(), kept_.end(),
              [](const Kept& a, const Kept& b) { return a.record < b.record; });
  }
  // Counted into places in record order, which a place's records keep; the records of no client
  // are then sorted by number and put into their places in that order.
  std::vector<uint32_t> place(kept_.size());
  std::vector<uint64_t> start(places.placeCount() + 1, 0);
  std::vector<Kept> unmatched;
  for (size_t k = 0; k < kept_.size(); ++k) {
    place[k] = places.placeOf(kept_[k].number);
    ++start[place[k] + 1];
    if (place[k] % 2 == 0) unmatched.push_back(kept_[k]);
  }
  // After the sums, start[p] is the first position of place p. Records at places 1, 3, 1 give
  // start[1] = 0 and start[3] = 2.
  for (size_t p = 1; p < start.size(); ++p) start[p] += start[p - 1];
  std::vector<uint32_t> order(kept_.size());
  for (size_t k = 0; k < kept_.size(); ++k) {
    if (place[k] % 2 == 1) order[start[place[k]]++] = static_cast<uint32_t>(kept_[k].record);
  }
  // A gap can hold several numbers, such as 21 and 25 between 20 and 30, so counting alone would
  // mix them. The stable sort keeps equal numbers in record order.
  std::stable_sort(unmatched.begin(), unmatched.end(),
                   [](const Kept& a, const Kept& b) { return a.number < b.number; });
  for (const Kept& u : unmatched) {
    order[start[places.placeOf(u.number)]++] = static_cast<uint32_t>(u.record);
  }
  kept_ = {};
  return order;
}

}  // namespace reorg
