// A reader that runs ahead of the report along its path through the clients: when the report
// comes to a client it has not read ahead, it follows the fee, cost and ledger chains and the
// description lines of that client and the next ones through the files' maps, one step of each
// chain in turn, so that the misses of many chains overlap instead of coming one after another
// and the records are in the cache when the report reads them. It is a hint only: it checks
// nothing, changes nothing the report reads, and a file that is not mapped, a link past a map or a
// chain that loops merely ends what it follows.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "apps/wipd/wip_files.h"
#include "apps/wipd/wip_options.h"
#include "core/records/client_record.h"

namespace wipd {

class ChainAhead {
 public:
  ChainAhead(WipFiles& files, const WipOptions& options);

  // A pass over the clients of timekeeper t begins: along the walk (walking), else along the
  // clients deferred to t.
  void startPass(int t, bool walking);
  // Client record waits for the pass of timekeeper t, as the order list gets it.
  void defer(uint64_t record, int t);
  // The report has come to client record (client: its master record). Reads the next batch of
  // clients ahead when the report has come to the end of the last one, and starts again from
  // here when the report is not where the reader expected it.
  void advance(uint64_t record, const records::ClientRecordView& client);

 private:
  enum class Chain { kFee, kCost, kLedger, kFeeLine, kCostLine };
  struct Cursor {
    Chain chain;
    uint64_t record;
    uint32_t steps;
  };

  // The client after record on the pass's path (from the record's master when walking), 0 at
  // the end.
  uint64_t following(uint64_t record, const records::ClientRecordView& client);
  // Reads the chains of the next clients of the path together.
  void readBatch();
  void aheadOneClient();
  void follow(Chain chain, uint64_t record);
  // Reads the cursor's record and moves it to the next one; false when its chain has ended.
  bool step(Cursor& cursor);
  records::RecordFile& fileOf(Chain chain);

  WipFiles& files_;
  const WipOptions& options_;
  records::ClientOrder order_;
  int timekeeper_ = 0;
  bool walking_ = true;
  size_t deferredAt_ = 0;                        // the next of deferred_[timekeeper_] to read ahead
  std::vector<std::vector<uint64_t>> deferred_;  // by timekeeper
  uint64_t nextClient_ = 0;        // the master record the reader takes next, 0 = none
  std::deque<uint64_t> expected_;  // the clients read ahead, in the pass's order
  std::vector<Cursor> cursors_;
  std::array<uint8_t, records::kClientRecordSize> bytes_{};
};

}  // namespace wipd
