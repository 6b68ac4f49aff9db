// The end of an entry run: every file closed and the station's scan and work files deleted; with
// entries in the verification list the list program qxverwrt is started (after the messages of a
// full file and "ENTER 'OK' TO CONTINUE..."), otherwise the menu.
#pragma once

#include <string>

#include "apps/entry/entry_files.h"
#include "core/console/frame.h"

namespace entry {

inline constexpr std::string_view kVerificationListProgram = "qxverwrt";

// Ends the run with the counters of files as last read. Never returns.
[[noreturn]] void endEntryRun(console::Frame& frame, EntryFiles& files);

}  // namespace entry
