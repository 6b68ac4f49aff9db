// Shows the records of a data file with the field names of its layout: one record a line
// (number, byte offset, fields), preceded by the file's count where a header holds one, or one
// JSON object holding the same. Files of no known layout, or any file with a record length
// given, are shown as hexadecimal bytes and text.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

namespace qkdump {

struct DumpOptions {
  std::optional<size_t> recordLength;  // --reclen: show raw records of this length
  bool json = false;                   // --json
};

// Writes the dump of the file at path to out. Returns 0, or 2 when the file does not exist or
// no record length is known (the message goes to err).
int dumpFile(const std::string& path, const DumpOptions& options, std::ostream& out,
             std::ostream& err);

}  // namespace qkdump
