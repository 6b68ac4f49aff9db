// The chains of a record file as the integrity check walks them, and a walk of many chains at
// once for the common case of a sound directory: sixteen chains advance side by side, so that
// the memory reads of their next records overlap instead of waiting one after another. It only
// answers whether every chain is sound; a directory where it is not is walked again one chain
// at a time, which words the findings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/field_store.h"
#include "tools/qkcheck/data_file.h"
#include "tools/qkcheck/findings.h"
#include "tools/qkcheck/huge_pages.h"

namespace qkcheck {

// The records of a file that the walks met, one bit each.
class MetRecords {
 public:
  explicit MetRecords(uint64_t records = 0) : words_(records / 64 + 1) {}
  bool met(uint64_t r) const { return (words_[r / 64] >> (r % 64) & 1) != 0; }
  // Marks r met; true when it was met before.
  bool meet(uint64_t r) {
    uint64_t& word = words_[r / 64];
    const uint64_t bit = uint64_t{1} << (r % 64);
    const bool before = (word & bit) != 0;
    word |= bit;
    return before;
  }

 private:
  BigArray<uint64_t> words_;
};

// One chain of records linked record to record. Each entry of entries (by record number) holds
// the link to the next record in next.
template <class Entry>
struct Chain {
  DataFile& file;
  std::span<const Entry> entries;
  uint64_t firstRecord;     // 2 when record 1 holds the count
  size_t nextOffset;        // of the link to the next record
  std::string_view member;  // what a record of the chain is called: "record", "line record"
  std::string_view sharer;  // what another chain holding it is called
  uint64_t maxLength = 0;   // 0 = no limit
};

// A record of a chain that carries nothing else the checks need: a description line, an
// allocation line. Zero as a BigArray makes it.
struct LineEntry {
  uint32_t next;
};

// Where a walk that met no fault ended.
struct ChainEnd {
  uint64_t last = 0;  // 0 for an empty chain
  uint64_t length = 0;
};

// Walks chain from first, marking each record met with owner in owners (by record number, 0
// until a walk meets it) and handing it to check. A link outside the counted records, a record
// met again (in this chain or another) or more than maxLength records ends the walk with a
// finding and no end. where() starts each finding.
template <class Entry, class Where, class Check>
std::optional<ChainEnd> walkChain(const Chain<Entry>& chain, std::span<uint32_t> owners,
                                  Findings& findings, uint64_t first, uint64_t owner,
                                  const Where& where, Check check) {
  const uint64_t counted = chain.file.counted;
  // With no count record before them, a bad link can only lie past the counted records.
  const char* bound = chain.firstRecord == 1 ? " past the " : " outside the ";
  ChainEnd end;
  uint64_t from = 0;  // the record the link was read from, 0 for the first link
  for (uint64_t link = first; link != 0;) {
    if (link < chain.firstRecord || link > counted + chain.firstRecord - 1) {
      if (link == kHugeLink && from != 0) {
        link = records::getLink(chain.file.record(from), chain.nextOffset);
      }
      findings.add(where() + "links to record " + num(link) + bound + num(counted) +
                   " counted records of " + chain.file.name);
      return std::nullopt;
    }
    uint32_t& holder = owners[link];
    if (holder != 0) {
      findings.add(where() + std::string(chain.member) + " " + num(link) +
                   (holder == owner
                        ? " comes again: the chain loops"
                        : " is also " + std::string(chain.sharer) + " " + num(uint64_t{holder})));
      return std::nullopt;
    }
    if (chain.maxLength != 0 && end.length == chain.maxLength) {
      findings.add(where() + "more than " + num(chain.maxLength) + " lines");
      return std::nullopt;
    }
    holder = static_cast<uint32_t>(owner);
    ++end.length;
    end.last = link;
    const Entry& e = chain.entries[link];
    check(link, e);
    from = link;
    link = e.next;
  }
  return end;
}

// Walks the chains of owners 1 .. owners, which start at head(owner), marking each record met
// in met. True when every link lies among the counted records, no record is met twice, no chain
// is longer than maxLength, step(owner, record, entry, previous record or 0) holds for every
// record and end(owner, last record or 0, length) for every chain.
template <class Entry, class Head, class Step, class End>
bool allChainsSound(const Chain<Entry>& chain, MetRecords& met, uint64_t owners, Head head,
                    Step step, End end) {
  struct Cursor {
    uint64_t owner = 0;  // 0: the slot is free
    uint64_t link = 0;
    uint64_t from = 0;
    uint64_t length = 0;
  };
  std::array<Cursor, 64> cursors{};
  const uint64_t low = chain.firstRecord, high = chain.file.counted + chain.firstRecord - 1;
  uint64_t nextOwner = 1;
  for (bool active = true; active;) {
    active = false;
    for (Cursor& k : cursors) {
      if (k.owner == 0 && nextOwner <= owners) k = {nextOwner, head(nextOwner), 0, 0}, ++nextOwner;
      if (k.owner == 0) continue;
      active = true;
      if (k.link == 0) {
        if (!end(k.owner, k.from, k.length)) return false;
        k.owner = 0;
        continue;
      }
      if (k.link < low || k.link > high) return false;
      if (met.meet(k.link) || (chain.maxLength != 0 && k.length == chain.maxLength)) return false;
      const Entry& e = chain.entries[k.link];
      ++k.length;
      if (!step(k.owner, k.link, e, k.from)) return false;
      k.from = k.link;
      k.link = e.next;
      if (k.link >= low && k.link <= high) __builtin_prefetch(&chain.entries[k.link]);
    }
  }
  return true;
}

// Walks the line chains (description lines, allocation lines) of owners 1 .. owners, which
// start at head(owner), one after another: the lines of one owner are written together and
// mostly lie side by side, so each walk reads memory the one before it brought in. Marks each
// record met in met. True when every link lies among the counted records, no record is met
// twice and no chain is longer than maxLength.
template <class Head>
bool allLineChainsSound(const Chain<LineEntry>& chain, MetRecords& met, uint64_t owners,
                        Head head) {
  const uint64_t low = chain.firstRecord, high = chain.file.counted + chain.firstRecord - 1;
  for (uint64_t owner = 1; owner <= owners; ++owner) {
    uint64_t length = 0;
    for (uint64_t link = head(owner); link != 0; link = chain.entries[link].next) {
      if (link < low || link > high || met.meet(link)) return false;
      if (chain.maxLength != 0 && length == chain.maxLength) return false;
      ++length;
    }
  }
  return true;
}

}  // namespace qkcheck
