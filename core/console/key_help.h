// The key help of every program: F1, wherever a program waits for a key, shows a box over the
// screen listing the keys that work there, from the innermost place outwards (the field being
// edited, the prompt, the screen, the program); the next key closes it and the screen is as it
// was. Each place says its keys for as long as it runs by holding a KeyHelpScope.
#pragma once

#include <string>
#include <vector>

#include "core/console/console.h"

namespace console {

struct KeyHelpSection {
  std::string title;               // "THIS FIELD", "FEE ENTRY", ...
  std::vector<std::string> lines;  // one key a line, upper case, at most 70 characters
};

// Adds a section for its lifetime; sections nest (the last one made is shown first).
class KeyHelpScope {
 public:
  explicit KeyHelpScope(KeyHelpSection section);
  ~KeyHelpScope();
  KeyHelpScope(const KeyHelpScope&) = delete;
  KeyHelpScope& operator=(const KeyHelpScope&) = delete;
};

// The sections in force, innermost first, and last the keys of every program.
std::vector<KeyHelpSection> keyHelpSections();

// The rows of the box: its frame, each section's title and its keys, and the line that says how
// to close it; at most 23 rows of at most 78 characters (what does not fit is left out).
std::vector<std::string> keyHelpRows();

// Draws the box on console, from row 2, column 2.
void drawKeyHelp(Console& console);

}  // namespace console
