// Damaged offices for the integrity check: a sound directory of clients, fees, costs and ledger
// chains, then links, counts, numbers and names overwritten or bit-flipped at random, the same
// for a seed.
#pragma once

#include <random>
#include <string>

#include "tests/support/raw_files.h"

namespace rawfiles {

// A field that a damage may hit: the file, its record length, the offset in the record and the
// width, and whether record 1 holds the count (the field then lies in records 2 and on).
struct DamageField {
  const char* file;
  size_t length;
  size_t offset;
  size_t width;
  bool countRecord;
};

inline constexpr DamageField kDamageFields[] = {
    {"qkclient.dta", 710, 0, 8, false},   {"qkclient.dta", 710, 58, 8, false},
    {"qkclient.dta", 710, 584, 8, false}, {"qkclient.dta", 710, 592, 8, false},
    {"qkclient.dta", 710, 600, 8, false}, {"qkclient.dta", 710, 608, 8, false},
    {"qkclient.dta", 710, 616, 8, false}, {"qkclient.dta", 710, 624, 8, false},
    {"qkclient.dta", 710, 632, 8, false}, {"qkclient.dta", 710, 640, 8, false},
    {"qkclient.dta", 710, 648, 5, false}, {"qkclient.dta", 710, 653, 5, false},
    {"qkclient.dta", 710, 674, 8, false}, {"qkclient.dta", 710, 682, 8, false},
    {"qkclient.key", 256, 0, 8, false},   {"qkclient.key", 256, 8, 8, false},
    {"qkname.key", 256, 0, 8, false},     {"qkfee.dta", 74, 0, 8, false},
    {"qkfee.dta", 74, 52, 8, false},      {"qkfee.dta", 74, 60, 8, false},
    {"qkfee.dta", 74, 68, 4, false},      {"qkfdesc1.dta", 58, 50, 8, false},
    {"qkexp.dta", 65, 0, 8, false},       {"qkexp.dta", 65, 30, 8, false},
    {"qkexp.dta", 65, 38, 8, false},      {"qkexp.dta", 65, 46, 4, false},
    {"qkedesc1.dta", 58, 50, 8, false},   {"qkledger.dta", 234, 0, 8, true},
    {"qkledger.dta", 234, 210, 8, true},  {"qkledger.dta", 234, 218, 8, true},
    {"qkledger.dta", 234, 226, 8, true},  {"qkpymalc.dta", 19, 11, 8, true},
};

// Ledger records for some of the clients of d (written in dir), each with a few allocation lines.
inline void writeRawLedger(const RawDirectory& d, const TempDir& dir, std::mt19937& rng) {
  Image ledger(234), allocs(19), master(710);
  uint64_t nLedger = 1, nAlloc = 1;
  ledger.rec(1);
  allocs.rec(1);
  for (size_t c = 0; c < d.clients.size(); ++c) {
    const int statements = static_cast<int>(rng() % 4) - 1;
    uint64_t first = 0, previous = 0;
    for (int s = 0; s < statements; ++s) {
      const uint64_t r = ++nLedger;
      ledger.rec(r);
      ledger.link(r, 0, d.clients[c].number);
      ledger.link(r, 210, 0);
      ledger.link(r, 218, previous);
      if (previous != 0) ledger.link(previous, 210, r);
      uint64_t firstLine = 0;
      for (int k = static_cast<int>(rng() % 3); k > 0; --k) {
        const uint64_t a = ++nAlloc;
        allocs.rec(a);
        allocs.link(a, 11, 0);
        if (firstLine == 0)
          firstLine = a;
        else
          allocs.link(a - 1, 11, a);
      }
      ledger.link(r, 226, firstLine);
      if (first == 0) first = r;
      previous = r;
    }
    patch(dir.file("qkclient.dta"), c * 710 + 674, mbfDouble(first));
    patch(dir.file("qkclient.dta"), c * 710 + 682, mbfDouble(previous));
  }
  ledger.count(1, 0, 8, nLedger - 1);
  allocs.count(1, 0, 8, nAlloc - 1);
  ledger.save(dir.file("qkledger.dta"));
  allocs.save(dir.file("qkpymalc.dta"));
}

// A sound office of some 40 clients drawn from rng, written in dir.
inline void writeRandomOffice(const TempDir& dir, std::mt19937& rng) {
  RawDirectory d;
  const size_t clients = 20 + rng() % 30;
  for (size_t c = 0; c < clients; ++c) {
    d.clients.push_back(
        {10 * (c + 1) + rng() % 7, "N" + std::to_string(rng() % 40), rng() % 5 != 0});
  }
  std::shuffle(d.clients.begin(), d.clients.end(), rng);
  for (auto* list : {&d.fees, &d.costs}) {
    for (size_t t = 0, n = clients * (1 + rng() % 4); t < n; ++t) {
      RawTransaction x{rng() % clients, 100 + rng() % 1000, {}};
      for (int k = static_cast<int>(rng() % 4); k > 0; --k) x.lines.push_back("LINE");
      list->push_back(x);
    }
  }
  d.write(dir.path());
  writeRawLedger(d, dir, rng);
}

// Overwrites or flips one field of the office in dir at random.
inline void damageOnce(const TempDir& dir, std::mt19937& rng) {
  const DamageField& f = kDamageFields[rng() % std::size(kDamageFields)];
  const std::string path = dir.file(f.file);
  const uint64_t records = fileBytes(path).size() / f.length;
  if (records == 0) return;
  const bool keyHeader = std::string(f.file).ends_with(".key");
  const uint64_t record =
      keyHeader
          ? 1
          : (f.countRecord ? 2 + rng() % std::max<uint64_t>(records - 1, 1) : 1 + rng() % records);
  const size_t at = (record - 1) * f.length + f.offset;
  switch (rng() % 3) {
    case 0:  // a plausible wrong value
      if (keyHeader || f.width == 5) {
        patchText(path, at, numberText(rng() % (records * 2 + 3), f.width));
      } else if (f.width == 4) {
        patch(path, at, mbfSingle(rng() % (records + 3)));
      } else {
        patch(path, at, mbfDouble(rng() % (records + 3)));
      }
      break;
    case 1:  // a byte of the field set to one bit
      patch(path, at + rng() % f.width,
            std::vector<uint8_t>{static_cast<uint8_t>(1u << rng() % 8)});
      break;
    default: {  // one bit flipped in place
      auto bytes = fileBytes(path);
      const size_t b = at + rng() % f.width;
      bytes[b] ^= static_cast<uint8_t>(1u << (rng() % 8));
      patch(path, b, std::vector<uint8_t>{bytes[b]});
    }
  }
}

}  // namespace rawfiles
