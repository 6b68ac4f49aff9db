// The client walk that a report's selections ask for: the order, the client number and name
// ranges, the timekeeper kind and range, and the billing-frequency test.
#pragma once

#include "apps/report/client_walk.h"
#include "core/report/selections.h"

namespace clientreport {

// The walk over the selected clients; a report changes what it asks differently (a listing of
// deleted clients) afterwards.
WalkSelection walkFromSelections(const report::Selections& selections);

}  // namespace clientreport
