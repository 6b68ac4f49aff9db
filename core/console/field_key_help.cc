/*
 * Builds the F1 help section for the field described by an EditRequest. General key lines are
 * joined by lines for dates, for text types and for the options switched on in the request, so
 * those options must still be set when it is called.
 */
#include "core/console/field_key_help.h"

#include <string>

#include "core/console/frame.h"

namespace console {

KeyHelpSection fieldKeyHelp(const EditRequest& request) {
  // The last letter decides: "A", "SA" and "PA" count as text, while "AD" ends in D and gets the
  // number wording.
  const bool text = !request.type.empty() && request.type.back() == 'A';
  KeyHelpSection section{"THIS FIELD", {}};
  auto& lines = section.lines;
  if (request.type == kTypeDate) {
    lines.push_back("MONTH, DAY, YEAR: TWO DIGITS EACH (MMDDYY)");
  }
  lines.push_back("ENTER: TAKE THE FIELD     DOWN: TAKE ALL OF IT     RIGHT: ON ONE PLACE");
  if (text)
    lines.push_back("ENTER IN MID-TEXT, OVERWRITE MODE: ONLY WHAT IS BEFORE THE CURSOR STAYS");
  lines.push_back("LEFT: BACK ONE PLACE; AT THE FIRST PLACE: TO THE FIELD BEFORE");
  lines.push_back("BACKSPACE: AS LEFT; IN INSERT MODE IT DELETES THE CHARACTER BEFORE");
  lines.push_back(std::string("DEL: DELETE AT THE CURSOR  ") + (text ? "INS: INSERT MODE  " : "") +
                  "CTRL+LEFT/RIGHT: START/END");
  if (request.allowNavigation) lines.push_back("F3 / F4 AT THE FIRST PLACE: BACK UP / ADVANCE");
  if (request.allowEscape) lines.push_back("ESC OR END AT THE FIRST PLACE: LEAVE THE FIELD");
  if (request.allowEmbed) lines.push_back("F2: EMBED A TRANSACTION CODE'S TEXT AT THE CURSOR");
  return section;
}

}  // namespace console
