// Adding a client to the client master qkclient.dta: the new record goes at the count of client
// master records (offset 8 of the client key header) + 1, starts as blanks with zero numbers and
// zero links, and is linked into the number chain and the name chain at its place. The key files
// stay the snapshot of the last reorganization, with one exception: a client that sorts before
// the first entry of a key (or into an empty key) is put in front of it, since the look-ups walk
// the chains only onward from a key entry and could not reach it otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/records/client_files.h"

namespace client {

// Location number of the chain walks, as reported to the error trap.
inline constexpr int kLocationChainPlace = 2801;

// Fills a client master buffer as a new client starts: blanks everywhere, the client number,
// zero doubles in the rate, budget and link fields. REQUIRES: rec.size() >= 710.
void initNewClient(std::span<uint8_t> rec, double clientNumber);

// Where a client belongs in one chain: the records before and after it (0 = none).
struct ChainPlace {
  uint64_t previous = 0;
  uint64_t next = 0;
  bool onFile = false;  // the chain already holds a client with this key
};

// The place of client number n in the number chain.
ChainPlace numberChainPlace(records::ClientFiles& files, double n);
// The place of search name name (8 characters, blank padded) with client number n in the name
// chain, which orders equal search names by client number.
ChainPlace nameChainPlace(records::ClientFiles& files, std::string_view name, double n);

// Appends the client held in client (its number and search name set) and links it into both
// chains; nullopt, with nothing written, when its number is on file already. Writes the record,
// then the count of client master records, then the key entries it needs in front, then the
// links of its neighbours, so that a stop on the way leaves at worst a counted client that a
// chain does not reach yet.
// REQUIRES: client.size() >= 710; the caller holds lock 1 on a network.
std::optional<uint64_t> appendClient(records::ClientFiles& files, std::span<const uint8_t> client);

}  // namespace client
