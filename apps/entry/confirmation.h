// "OK? (Y/N):" at the end of an entry: the warning when a critical field of a transaction on a
// statement ("U") was changed, "DELETE RECORD" in delete mode, and the answer.
#pragma once

#include "apps/entry/entry_mode.h"
#include "core/console/frame.h"

namespace entry {

enum class ConfirmAnswer { kYes, kNo, kBackUp };

// Clears the key hint, asks, reads one character at 2211 until it is Y, N or a back-up, and
// clears rows 22 and 23. criticalChanged shows the warning about the statement.
ConfirmAnswer confirmEntry(console::Frame& frame, EntryMode mode, bool criticalChanged);

}  // namespace entry
