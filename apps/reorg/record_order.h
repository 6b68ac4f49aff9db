// The new order of a file's kept records, computed in memory from their client numbers alone:
// ascending client number, then ascending old record number, so that records of one client keep
// the order they had. The client file is sorted by its numbers; every other file is counted
// into the places its records take among the clients, in one pass over its numbers, and only
// the records whose client is not on file are sorted within their place.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace reorg {

// A client number as the bits of its double: for the positive numbers of kept records the bits
// order as the numbers do.
inline uint64_t numberBits(double number) {
  uint64_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  return bits;
}

// The distinct numbers of the kept clients, ascending. A record of the i-th of them (from 0)
// takes place 2i + 1; a record whose number no client has takes place 2i when its number lies
// below the i-th client's and above the one before, 2C above the last of C clients.
class ClientPlaces {
 public:
  ClientPlaces() = default;
  // REQUIRES: numbers ascending and distinct, each above 0.
  explicit ClientPlaces(std::vector<uint64_t> numbers);

  uint32_t placeOf(uint64_t number) const;
  size_t placeCount() const { return 2 * numbers_.size() + 1; }

 private:
  std::vector<uint64_t> numbers_;
  // An open-addressed table of the numbers: slot numbers (0 empty) and their index.
  std::vector<uint64_t> slots_;
  std::vector<uint32_t> index_;
  int shift_ = 64;
};

class RecordOrder {
 public:
  // The kept records of this many old records are expected (room is made at once).
  void expect(uint64_t records) { kept_.reserve(records); }
  // A kept record: its client number (numberBits) and old record number, in any order.
  void add(uint64_t number, uint64_t record);
  uint64_t size() const { return kept_.size(); }

  // The client file: the old record numbers in the new order, and the distinct numbers ascending
  // into places (a number held twice keeps its first record first).
  std::vector<uint32_t> sortedByNumber(ClientPlaces& places);
  // Any other file: the old record numbers in the new order among the clients' places.
  std::vector<uint32_t> placedAmong(const ClientPlaces& places);

 private:
  struct Kept {
    uint64_t number;
    uint64_t record;
  };
  std::vector<Kept> kept_;
  bool inRecordOrder_ = true;  // every record added after the ones below it
};

}  // namespace reorg
