/*
 * Feeds clients from the walk or the order list to the report's process hook. That hook must
 * itself mark and defer the clients of later timekeepers, or their passes are skipped.
 */
#include "apps/report/timekeeper_passes.h"

#include <optional>

namespace clientreport {
namespace {

// The clients of one pass; false when stopped.
bool runPass(const PassPlan& plan, int t, ClientWalk& walk, TimekeeperGroups& groups,
             const PassHooks& hooks) {
  const bool walking = t == plan.firstTimekeeper || plan.working;
  if (walking) {
    walk.position();
  } else {
    groups.rewind();
  }
  for (;;) {
    if (hooks.beforeFetch) hooks.beforeFetch();
    if (hooks.stopRequested && hooks.stopRequested()) return false;
    const std::optional<uint64_t> record = walking ? walk.next() : groups.nextFor(t);
    if (!record) return true;
    // The list gives only a record number, so the client must be read before process looks at the
    // buffer.
    if (!walking) walk.readClient(*record);
    if (!hooks.process(*record, t, walking)) return false;
  }
}

}  // namespace

bool runTimekeeperPasses(const PassPlan& plan, ClientWalk& walk, TimekeeperGroups& groups,
                         const PassHooks& hooks) {
  // Without this flag the first pass, which finds the others' clients, would be skipped.
  groups.markMet(plan.firstTimekeeper);
  for (int t = plan.firstTimekeeper; t <= plan.lastTimekeeper; ++t) {
    if (!plan.working && !groups.met(t)) continue;
    if (hooks.beginGroup) hooks.beginGroup(t);
    // A stop returns at once, so endGroup is not called for the unfinished group.
    if (!runPass(plan, t, walk, groups, hooks)) return false;
    if (hooks.endGroup) hooks.endGroup(t);
    if (!plan.grouped) return true;
  }
  return true;
}

}  // namespace clientreport
