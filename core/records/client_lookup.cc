#include "core/records/client_lookup.h"

#include <string>

#include "core/records/chain_walk.h"
#include "core/records/client_key.h"

namespace records {
namespace {

// How a binary search over a key ended: the entry that matched, or the entry the chain walk
// starts from (0 when no entry was probed).
struct SearchEnd {
  bool found;
  uint64_t index;
};

// compare(i) < 0 when the wanted key lies below entry i, 0 when it matches, > 0 above. The
// cursor keeps the key records either side of the entries still searched.
template <class Compare>
SearchEnd searchKey(KeyCursor& key, Compare compare) {
  int64_t lo = 1;
  int64_t hi = static_cast<int64_t>(key.count());
  for (;;) {
    const int64_t mid = (lo + hi) / 2;
    if (mid < 1) return {false, 0};
    const int c = compare(static_cast<uint64_t>(mid));
    if (c == 0) return {true, static_cast<uint64_t>(mid)};
    if (c < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
    key.narrow(static_cast<uint64_t>(lo), static_cast<uint64_t>(hi));
    if (lo > hi) return {false, static_cast<uint64_t>(mid)};
    if (lo == hi) {
      const uint64_t last = static_cast<uint64_t>(lo);
      return {compare(last) == 0, last};
    }
  }
}

// How a chain walk ended: the client that matched, else the clients either side of the wanted
// key in the walk's order (0 where the chain ended first).
struct WalkEnd {
  std::optional<uint64_t> found;
  uint64_t below = 0;
  uint64_t above = 0;
};

// Reads the client the walk starts from (one below the wanted key) and follows its links in
// order; compare(client) > 0 (the wanted key lies above the client) continues the walk, 0 is
// found, < 0 is not on file.
template <class Compare>
WalkEnd walkChain(ClientFiles& files, uint64_t start, ClientOrder order, Compare compare) {
  const bool byNumber = order == ClientOrder::kByNumber;
  ChainGuard guard(files.master.physicalCount(),
                   byNumber ? kLocationNumberChain : kLocationNameChain,
                   files.masterName + (byNumber ? " number chain" : " name chain"));
  guard.check(start);
  files.master.read(start);
  ClientRecordView client(files.master.buffer());
  WalkEnd end{std::nullopt, start, 0};
  for (uint64_t link = client.next(order); link != 0; link = client.next(order)) {
    guard.check(link);
    files.master.read(link);
    const int c = compare(client);
    if (c == 0) end.found = link;
    if (c <= 0) {
      if (c < 0) end.above = link;
      return end;
    }
    end.below = link;
  }
  return end;
}

// Below the first key entry: walks back from its client (one above the wanted key) along the
// previous links, for clients added below every client of the key since it was rebuilt; the
// match reached last is the first in the order. compare(client) < 0 continues, 0 is a match,
// > 0 ends the walk.
template <class Compare>
WalkEnd walkBack(ClientFiles& files, uint64_t start, ClientOrder order, Compare compare) {
  ChainGuard guard(files.master.physicalCount(),
                   order == ClientOrder::kByNumber ? kLocationNumberChain : kLocationNameChain,
                   files.masterName + " chain");
  guard.check(start);
  files.master.read(start);
  ClientRecordView client(files.master.buffer());
  WalkEnd end{std::nullopt, 0, start};
  for (uint64_t link = client.previous(order); link != 0; link = client.previous(order)) {
    guard.check(link);
    files.master.read(link);
    const int c = compare(client);
    if (c > 0) {
      end.below = link;
      break;
    }
    if (c == 0) {
      end.found = link;
    } else {
      end.above = link;
    }
  }
  if (end.found) files.master.read(*end.found);
  return end;
}

// Reads the client a matching key entry points to; a record number of 0 is no client.
std::optional<uint64_t> readEntryClient(ClientFiles& files, uint64_t record) {
  if (record == 0) return std::nullopt;
  ChainGuard(files.master.physicalCount(), kLocationNumberChain, files.masterName).check(record);
  files.master.read(record);
  return record;
}

int compareNumbers(double wanted, double entry) {
  if (wanted < entry) return -1;
  return wanted > entry ? 1 : 0;
}

std::string cut(const std::string& name, size_t length) {
  return name.substr(0, length);
}

int compareNames(std::string_view prefix, const std::string& name) {
  const int c = prefix.compare(cut(name, prefix.size()));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The number look-up: the key searched, then the chain walked on from the nearest entry below n
// (or back from the first entry when n lies below it).
WalkEnd walkToNumber(ClientFiles& files, double n) {
  KeyCursor key(files.key);
  ClientKeyEntry entry;
  const SearchEnd end = searchKey(key, [&](uint64_t i) {
    entryByNumberIndex(key, i, entry);
    return compareNumbers(n, entry.clientNumber);
  });
  if (end.found) return WalkEnd{readEntryClient(files, entry.recordNumber), 0, 0};
  const auto compare = [&](const ClientRecordView& c) {
    return compareNumbers(n, c.clientNumber());
  };
  if (end.index >= 1 && entry.clientNumber > n) {
    entryByNumberIndex(key, end.index > 1 ? end.index - 1 : 1, entry);
    if (entry.clientNumber > n) {
      if (entry.recordNumber == 0) return {};
      return walkBack(files, entry.recordNumber, ClientOrder::kByNumber, compare);
    }
  }
  if (entry.recordNumber == 0) return {};
  return walkChain(files, entry.recordNumber, ClientOrder::kByNumber, compare);
}

}  // namespace

std::optional<uint64_t> findClientByNumber(ClientFiles& files, double n) {
  return walkToNumber(files, n).found;
}

ClientsAround clientsAroundNumber(ClientFiles& files, double n) {
  const WalkEnd end = walkToNumber(files, n);
  return {end.below, end.above};
}

std::optional<uint64_t> findClientByName(ClientFiles& files, std::string_view prefix) {
  KeyCursor key(files.nameKey);
  NameKeyEntry entry;
  const SearchEnd end = searchKey(key, [&](uint64_t i) {
    entryByNameIndex(key, i, entry);
    return compareNames(prefix, entry.searchName);
  });
  if (end.found) {
    uint64_t first = end.index;
    NameKeyEntry before;
    while (first > 1) {
      entryByNameIndex(key, first - 1, before);
      if (compareNames(prefix, before.searchName) != 0) break;
      entry = before;
      --first;
    }
    return readEntryClient(files, entry.recordNumber);
  }
  const auto compare = [&](const ClientRecordView& c) {
    return compareNames(prefix, c.searchName());
  };
  if (end.index >= 1 && compareNames(prefix, entry.searchName) < 0) {
    entryByNameIndex(key, end.index > 1 ? end.index - 1 : 1, entry);
    if (compareNames(prefix, entry.searchName) < 0) {
      if (entry.recordNumber == 0) return std::nullopt;
      return walkBack(files, entry.recordNumber, ClientOrder::kByName, compare).found;
    }
  }
  if (entry.recordNumber == 0) return std::nullopt;
  return walkChain(files, entry.recordNumber, ClientOrder::kByName, compare).found;
}

namespace {

uint64_t step(ClientFiles& files, uint64_t record, ClientOrder order, bool forward) {
  ChainGuard guard(files.master.physicalCount(), kLocationClientStep, files.masterName);
  guard.check(record);
  files.master.read(record);
  const ClientRecordView client(files.master.buffer());
  const uint64_t link = forward ? client.next(order) : client.previous(order);
  if (link == 0) return 0;
  guard.check(link);
  files.master.read(link);
  return link;
}

}  // namespace

uint64_t nextClient(ClientFiles& files, uint64_t record, ClientOrder order) {
  return step(files, record, order, true);
}

uint64_t previousClient(ClientFiles& files, uint64_t record, ClientOrder order) {
  return step(files, record, order, false);
}

void readClient(ClientFiles& files, uint64_t record) {
  files.master.read(record);
}

void writeClient(ClientFiles& files, uint64_t record) {
  files.master.write(record);
}

uint64_t clientCount(ClientFiles& files) {
  return clientCount(files.key);
}

uint64_t nameCount(ClientFiles& files) {
  return nameCount(files.nameKey);
}

}  // namespace records
