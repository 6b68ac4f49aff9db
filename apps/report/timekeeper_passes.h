// The timekeeper loop of the reports: one pass per timekeeper of the range. The first pass walks
// the clients; a client met there that belongs to a later timekeeper goes to the order list and
// is reported in that timekeeper's pass, which reads only the list; a timekeeper none of whose
// clients was met is skipped. Reporting by working timekeeper walks every client in every pass.
#pragma once

#include <cstdint>
#include <functional>

#include "apps/report/client_walk.h"
#include "apps/report/timekeeper_groups.h"

namespace clientreport {

struct PassPlan {
  int firstTimekeeper = 1;
  int lastTimekeeper = 1;
  bool working = false;  // every pass walks the clients; no timekeeper is skipped
  bool grouped = true;   // false: one pass only
};

struct PassHooks {
  std::function<void(int t)> beginGroup;  // before the first client of t's pass
  std::function<void()> beforeFetch;      // before each client is fetched
  std::function<bool()> stopRequested;    // tested before each client (the escape key)
  // Reports (or defers) a client read into the master's buffer; false stops the report.
  // firstPass: the client came from the walk of the first timekeeper, not from the list.
  std::function<bool(uint64_t record, int t, bool firstPass)> process;
  std::function<void(int t)> endGroup;  // after the clients of t, unless stopped
};

// Runs the passes; false when the report was stopped. The first timekeeper's flag is set first.
bool runTimekeeperPasses(const PassPlan& plan, ClientWalk& walk, TimekeeperGroups& groups,
                         const PassHooks& hooks);

}  // namespace clientreport
