/*
 * Waits for keys, answering F1 with the key help before waiting again.
 */
#include "core/console/console.h"

#include "core/console/key_help.h"
#include "core/console/screen_grid.h"

namespace console {

Key Console::readKey() {
  for (;;) {
    const Key key = waitForKey();
    if (!key.extended() || key.scan != kScanF1) return key;
    // A copy, because drawing the help changes the screen.
    const ScreenGrid before = cells();
    drawKeyHelp(*this);
    waitForKey();
    restoreCells(before);
  }
}

}  // namespace console
