/*
 * Translates a report's selections into the limits and tests of a client walk, leaving deletedOnly
 * false.
 */
#include "apps/report/selection_walk.h"

namespace clientreport {

WalkSelection walkFromSelections(const report::Selections& selections) {
  const report::ClientRange& clients = selections.clients;
  WalkSelection walk;
  // Any order other than "A" falls back to number order.
  walk.order =
      clients.clientOrder == "A" ? records::ClientOrder::kByName : records::ClientOrder::kByNumber;
  walk.firstClient = clients.firstClient;
  walk.lastClient = clients.lastClient;
  walk.firstName = clients.firstName;
  walk.lastName = clients.paddedLastName();
  walk.timekeeperKind = selections.timekeepers.timekeeperKind[0];
  walk.firstTimekeeper = selections.timekeepers.first();
  walk.lastTimekeeper = selections.timekeepers.last();
  // The callback holds its own copy, because it runs during the walk, when selections may be gone.
  const report::FrequencySelection frequency = selections.frequency;
  walk.frequencyMatches = [frequency](char letter) { return frequency.matches(letter); };
  return walk;
}

}  // namespace clientreport
