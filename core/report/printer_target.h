// What the printerDevice value names on this machine. A value beginning with "|" is a command
// that receives the output on its standard input, started directly (its words split at blanks,
// never through a shell); PRN, LPT1 to LPT3 (with or without a colon) and an empty value mean
// the command lp; any other value is a path (a device or a file), DOS forms mapped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report {

struct PrinterTarget {
  std::vector<std::string> command;  // the program and its arguments; empty for a path
  std::string path;
};

PrinterTarget printerTarget(std::string_view device);

}  // namespace report
