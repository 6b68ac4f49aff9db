// The hand-over file: the menu's values as text, one entry a line in the order of the hand-over
// table ("23 clientNumberFormat = 8.0"): the number, a blank, the name, " = " and the value, which
// is the rest of the line as it stands. Lines beginning with "#" and empty lines are ignored.
// A rewrite changes only the lines of the entries whose value changed; every other line stays
// byte for byte, its line ending (LF, CR LF, or none at the end of the file) included.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/handover_values.h"

namespace console {

// A line that is not an entry of the table, or a file that cannot be read (line 0).
class HandoverFileError : public std::runtime_error {
 public:
  HandoverFileError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

class HandoverFile {
 public:
  // Throws HandoverFileError naming the first malformed line (a wrong number or name, a missing
  // " = ", an entry given twice).
  static HandoverFile parse(std::string_view text);
  // Throws HandoverFileError (line 0 when the file cannot be read).
  static HandoverFile load(const std::string& path);

  bool has(int entry) const { return lineOf_[entry - 1] != 0; }
  // The line number (from 1) of an entry, 0 when the file lacks it.
  size_t lineOf(int entry) const { return lineOf_[entry - 1]; }
  // REQUIRES: has(entry).
  std::string_view text(int entry) const;
  // The values of the file over those of defaults for the entries it lacks.
  HandoverValues valuesOver(const HandoverValues& defaults) const;
  // The file's text with the entries whose value in now differs from loaded (the values the run
  // began with) rewritten, or added at the end when the file lacks them; every other line as it
  // was.
  std::string rewritten(const HandoverValues& loaded, const HandoverValues& now) const;

 private:
  std::vector<std::string> lines_;    // each line as it stands, without its ending
  std::vector<std::string> endings_;  // the ending of each line: "\n", "\r\n" or "" at the end
  std::array<size_t, kHandoverEntries> lineOf_{};  // line index + 1 of each entry, 0 = absent
};

// The line of one entry: "23 clientNumberFormat = 8.0".
std::string handoverLine(int entry, std::string_view value);
// A whole file holding every entry of values.
std::string handoverFileText(const HandoverValues& values);
// Writes text as the file at path: a work file beside it, then a rename over the old name, so
// that the file is never seen half written. Throws std::runtime_error.
void writeHandoverFile(const std::string& path, const std::string& text);

}  // namespace console
