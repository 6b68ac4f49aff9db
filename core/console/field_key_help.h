// What F1 tells about the field being edited: the editor's keys, with those the field's options
// allow (F3/F4, escape, F2) and the rule of Enter in the middle of a text.
#pragma once

#include "core/console/field_editor.h"
#include "core/console/key_help.h"

namespace console {

KeyHelpSection fieldKeyHelp(const EditRequest& request);

}  // namespace console
