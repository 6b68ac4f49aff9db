// Shows the records of a data file with the field names of its layout: one record a line
// (number, byte offset, fields), preceded by the file's count where a header holds one, or one
// JSON object holding the same. Files of no known layout, or any file with a record length
// given, are shown as hexadecimal bytes and text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "tools/common/progress.h"

namespace qkdump {

struct DumpOptions {
  std::optional<size_t> recordLength;   // --reclen: show raw records of this length
  bool json = false;                    // --json
  tools::Progress* progress = nullptr;  // counts the records written, when given
};

// Writes the dump of the file at path to out. Returns 0, or 2 when the file does not exist or
// no record length is known (the message goes to err). The JSON form names, in "units", the unit
// of every field that holds an amount, hours or a rate. records, when given, receives the number
// of records written.
int dumpFile(const std::string& path, const DumpOptions& options, std::ostream& out,
             std::ostream& err, uint64_t* records = nullptr);

}  // namespace qkdump
