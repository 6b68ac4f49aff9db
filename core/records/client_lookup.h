// Finding clients: by client number through the client key, by search-name prefix through the
// name key, and stepping along the number and name chains of the client records. The keys are a
// sorted snapshot of the last rebuild; clients added since are reached by walking the chains on
// from the nearest key entry below. A found client is left in the master file's buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/records/client_files.h"
#include "core/records/client_record.h"

namespace records {

// The record number of client n, read into files.master's buffer; nullopt when not on file.
// Reads about log2(entries) + 1 key records and the clients of the chain walk.
std::optional<uint64_t> findClientByNumber(ClientFiles& files, double n);

// The clients either side of a client number not on file, in number order: the record of the
// last client below n and of the first above it, 0 where there is none. Found by the walk of
// findClientByNumber, so clients reachable only through the chains count. Nothing is read
// into the buffer for the caller.
struct ClientsAround {
  uint64_t below = 0;
  uint64_t above = 0;
};
ClientsAround clientsAroundNumber(ClientFiles& files, double n);

// The first client in name order whose search name begins with prefix (compared byte for byte
// with the first prefix.size() characters of the search names); nullopt when none. A prefix of
// more than 8 characters matches nothing.
std::optional<uint64_t> findClientByName(ClientFiles& files, std::string_view prefix);

// The client after (before) client record in the given order, read into the buffer; 0 when there
// is none, and then the buffer holds client record itself. REQUIRES: record >= 1.
uint64_t nextClient(ClientFiles& files, uint64_t record, ClientOrder order);
uint64_t previousClient(ClientFiles& files, uint64_t record, ClientOrder order);

// Whole-record read and write of qkclient.dta through files.master's buffer. REQUIRES: record >= 1.
void readClient(ClientFiles& files, uint64_t record);
void writeClient(ClientFiles& files, uint64_t record);

// The entry counts of the client key and the name key (record 1, offset 0).
uint64_t clientCount(ClientFiles& files);
uint64_t nameCount(ClientFiles& files);

// Location numbers of the look-up's steps, as reported to the error trap.
inline constexpr int kLocationNumberChain = 1201;
inline constexpr int kLocationNameChain = 1202;
inline constexpr int kLocationClientStep = 1203;

}  // namespace records
