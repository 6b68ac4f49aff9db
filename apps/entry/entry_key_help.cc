/*
 * Pairs the caller's title with a fixed list of help lines; nothing ties them to the key handling,
 * so when a key's behaviour changes, such as F3 and F4 in referencePrompt, its line here must be
 * changed by hand.
 */
#include "apps/entry/entry_key_help.h"

namespace entry {

console::KeyHelpSection entryKeyHelp(std::string title) {
  return {std::move(title),
          {
              "CLIENT: A NUMBER OR A SEARCH NAME, ENTER; F3 / F4: CLIENT BEFORE / NEXT",
              "ESC AT THE CLIENT: \"END\"; THEN ENTER LEAVES, BACKSPACE RETURNS",
              "REFERENCE: ENTER NEW, A NUMBER CHANGES ONE, F3/F4 BROWSE, ESC LAST SAVED",
              "GIVE UP A NEW ENTRY: LEFT AT EACH FIELD'S FIRST PLACE, UP TO THE CLIENT",
              "ESC IN A STORED ENTRY: TO \"OK? (Y/N):\"; \"D\" IN ITS HOLD/PRINT DELETES IT",
              "TEXT LINES: F2 EMBEDS A CODE'S TEXT, F4 SKIPS A LINE, ESC ENDS THEM",
              "OK? (Y/N): Y SAVES, N BACK TO THE FIRST FIELD, LEFT BACK TO THE TEXT",
          }};
}

}  // namespace entry
