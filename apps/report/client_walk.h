// The walk of the reports over the client master: clients in number or name order within the
// client number and name ranges, or every record in record order for a listing of deleted
// clients, with the tests every report makes on a client (deleted, number range, timekeeper
// range, billing frequency). The walk starts at the key entry a binary search finds and follows
// the clients' chain links, so that clients added since the keys were rebuilt are met as well.
// Every link is checked against the master's record count: a damaged chain ends through the
// error trap, never in a loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/records/chain_walk.h"
#include "core/records/client_files.h"
#include "core/records/client_record.h"

namespace clientreport {

// The client's timekeeper of a kind: "P" primary, "S" secondary, "O" originating; 0 for "W"
// (the working timekeeper, which is a fee's, not a client's).
int clientTimekeeper(const records::ClientRecordView& client, char kind);

struct WalkSelection {
  records::ClientOrder order = records::ClientOrder::kByNumber;
  double firstClient = 0;
  double lastClient = 0;
  std::string firstName;     // eight characters; compared over its length without trailing blanks
  std::string lastName;      // eight characters, trailing blanks already turned into "Z"
  bool deletedOnly = false;  // every master record in record order, deleted clients only
  char timekeeperKind = 'P';
  int firstTimekeeper = 1;
  int lastTimekeeper = 999;
  std::function<bool(char frequency)> frequencyMatches;  // empty: every client
};

class ClientWalk {
 public:
  // The files stay open for the walk; the walk reads clients into files.master's buffer.
  ClientWalk(records::ClientFiles& files, WalkSelection selection);

  // Puts the walk at its first client: the first key entry not below the beginning number (or
  // name), and before it the entry below that, so that clients added since the last rebuild are
  // not skipped; at entry 1 the walk goes back along the chain to its head.
  void position();
  // The next client that passes every test, read into files.master's buffer; nothing at the end
  // of the walk (a link of 0, a client beyond the end of the range).
  std::optional<uint64_t> next();
  // Reads a client named by the order list into files.master's buffer, its record number
  // checked against the master first.
  void readClient(uint64_t record);
  // The record count of the master as the client key's header gives it.
  uint64_t masterCount() const { return masterCount_; }

 private:
  // Reads the next record of the walk, without the tests; 0 at the end.
  uint64_t step();
  // 1 = take, 0 = pass over, -1 = the walk ends here.
  int test(const records::ClientRecordView& client) const;
  uint64_t startRecord();
  uint64_t headOfChain(uint64_t record);

  records::ClientFiles& files_;
  WalkSelection selection_;
  uint64_t masterCount_ = 0;
  records::ChainGuard guard_;
  uint64_t next_ = 0;  // record read by the next step, 0 = none
};

}  // namespace clientreport
