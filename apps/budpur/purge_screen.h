// The selection screen of the archive purge: the archive, the transaction and statement date
// bounds, the client number range, the transaction codes and, for the fee archive, the
// timekeeper and category ranges, then "OK? (Y/N):". Every answer stays the default of the next
// time it is asked; moving back out of a question returns to the one before.
#pragma once

#include <functional>

#include "apps/budpur/purge_selection.h"
#include "core/console/frame.h"

namespace budpur {

// Shows, before "OK? (Y/N):", what the selection will do.
using SelectionPreview = std::function<void(const PurgeSelection&)>;

// Asks the selections until they are confirmed. Escape at the archive question or at
// "OK? (Y/N):" returns to the menu.
void askPurgeSelection(console::Frame& frame, PurgeSelection& selection,
                       const SelectionPreview& preview);

}  // namespace budpur
