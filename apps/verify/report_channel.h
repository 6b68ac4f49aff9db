// Where the verification list goes when it is not shown on the screen: a text file, or the
// printer named by printerDevice. A device value beginning with "|" is a command that receives
// the text on its standard input (started directly, never through a shell); PRN and LPT1 to
// LPT3 (and an empty value) mean the command lp; any other value is a path opened for writing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verifylist {

// A printerDevice value resolved: a command with its arguments, or a path.
struct PrinterTarget {
  std::vector<std::string> command;  // empty for a path
  std::string path;
};

PrinterTarget printerTarget(std::string_view device);

// Sends text to the printer; 0 when every byte was taken (and a command ended with status 0),
// else the errno of the failure (EIO for a command that failed).
int sendToPrinter(const PrinterTarget& target, std::string_view text);

// Writes text as the file at path (created or replaced); 0, else the errno of the failure.
int writeTextFile(const std::string& path, std::string_view text);

}  // namespace verifylist
