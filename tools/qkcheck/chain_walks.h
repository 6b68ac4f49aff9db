// The chains of a record file as the integrity check walks them, and a walk of many chains at
// once for the common case of a sound directory: sixteen chains advance side by side, so that
// the memory reads of their next records overlap instead of waiting one after another. It only
// answers whether every chain is sound; a directory where it is not is walked again one chain
// at a time, which words the findings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/field_store.h"
#include "tools/qkcheck/data_file.h"
#include "tools/qkcheck/findings.h"

namespace qkcheck {

// One chain of records linked record to record. Each entry of entries (by record number) holds
// the link to the next record in next and the record whose chain holds it in owner, 0 until a
// walk meets it.
template <class Entry>
struct Chain {
  DataFile& file;
  std::vector<Entry>& entries;
  uint64_t firstRecord;     // 2 when record 1 holds the count
  size_t nextOffset;        // of the link to the next record
  std::string_view member;  // what a record of the chain is called: "record", "line record"
  std::string_view sharer;  // what another chain holding it is called
  uint64_t maxLength = 0;   // 0 = no limit
};

// A record of a chain that carries nothing else the checks need: a description line, an
// allocation line.
struct LineEntry {
  uint32_t next = 0;
  uint32_t owner = 0;
};

// Where a walk that met no fault ended.
struct ChainEnd {
  uint64_t last = 0;  // 0 for an empty chain
  uint64_t length = 0;
};

// Walks chain from first, marking each entry with owner and handing it to check. A link
// outside the counted records, a record met again (in this chain or another) or more than
// maxLength records ends the walk with a finding and no end. where() starts each finding.
template <class Entry, class Where, class Check>
std::optional<ChainEnd> walkChain(const Chain<Entry>& chain, Findings& findings, uint64_t first,
                                  uint64_t owner, const Where& where, Check check) {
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
    Entry& e = chain.entries[link];
    if (e.owner != 0) {
      findings.add(where() + std::string(chain.member) + " " + num(link) +
                   (e.owner == owner
                        ? " comes again: the chain loops"
                        : " is also " + std::string(chain.sharer) + " " + num(uint64_t{e.owner})));
      return std::nullopt;
    }
    if (chain.maxLength != 0 && end.length == chain.maxLength) {
      findings.add(where() + "more than " + num(chain.maxLength) + " lines");
      return std::nullopt;
    }
    e.owner = static_cast<uint32_t>(owner);
    ++end.length;
    end.last = link;
    check(link, e);
    from = link;
    link = e.next;
  }
  return end;
}

// Walks the chains of owners 1 .. owners, which start at head(owner), marking each record met
// with its owner. True when every link lies among the counted records, no record is met twice,
// no chain is longer than maxLength, step(owner, record, entry, previous record or 0) holds for
// every record and end(owner, last record or 0, length) for every chain.
template <class Entry, class Head, class Step, class End>
bool allChainsSound(const Chain<Entry>& chain, uint64_t owners, Head head, Step step, End end) {
  struct Cursor {
    uint64_t owner = 0;  // 0: the slot is free
    uint64_t link = 0;
    uint64_t from = 0;
    uint64_t length = 0;
  };
  std::array<Cursor, 16> cursors{};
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
      Entry& e = chain.entries[k.link];
      if (e.owner != 0 || (chain.maxLength != 0 && k.length == chain.maxLength)) return false;
      e.owner = static_cast<uint32_t>(k.owner);
      ++k.length;
      if (!step(k.owner, k.link, e, k.from)) return false;
      k.from = k.link;
      k.link = e.next;
      if (k.link >= low && k.link <= high) __builtin_prefetch(&chain.entries[k.link]);
    }
  }
  return true;
}

// Marks every entry as met by no walk.
template <class Entry>
void forgetOwners(std::vector<Entry>& entries) {
  for (Entry& e : entries) e.owner = 0;
}

}  // namespace qkcheck
