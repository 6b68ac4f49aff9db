// The pause after a finished task or a full file: two characters are read at a position until
// they are "OK" or "ok" (a mix of the two cases is not taken), so a stray key never passes it.
#pragma once

#include "core/console/frame.h"

namespace console {

// Reads two characters at answerPosition until they are "OK" or "ok".
void waitForOk(Frame& frame, int answerPosition);

}  // namespace console
