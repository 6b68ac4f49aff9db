/*
 * Fetches code-table rows by using the code number directly as the record number: each read fills
 * the file's own buffer, and the typed record is built from that buffer. Description lines are
 * gathered by following links instead, from the code's first line until a link of 0.
 */
#include "core/records/code_tables.h"

#include <string>

#include "core/records/error_sink.h"
#include "core/records/record_file.h"

namespace records {

namespace {

// Location reported for a damaged description chain of a transaction code.
constexpr int kTcodeLinesLocation = 1401;

}  // namespace

TcodeRecord readTcode(RecordFile& tcodes, int number) {
  tcodes.read(static_cast<uint64_t>(number));
  return TcodeRecord(tcodes.buffer());
}

TimekeeperRecord readTimekeeper(RecordFile& timekeepers, int number) {
  timekeepers.read(static_cast<uint64_t>(number));
  return TimekeeperRecord(timekeepers.buffer());
}

CategoryRecord readCategory(RecordFile& categories, int number) {
  categories.read(static_cast<uint64_t>(number));
  return CategoryRecord(categories.buffer());
}

std::vector<TcodeDescLine> readTcodeLines(RecordFile& descriptions, const TcodeRecord& tcode) {
  std::vector<TcodeDescLine> lines;
  const uint64_t last = descriptions.physicalCount();
  for (uint64_t r = tcode.firstTcodeDesc(); r != 0;) {
    // The size test stops a chain that loops through valid records: with 5 records on file, a
    // sixth link is reported even when its number is in range.
    if (r < kFirstTcodeDescRecord || r > last || lines.size() >= last) {
      reportDamagedFile(kTcodeLinesLocation, descriptions.path() + ": description link " +
                                                 std::to_string(r) +
                                                 " outside the file or looping");
    }
    descriptions.read(r);
    lines.emplace_back(descriptions.buffer());
    r = lines.back().nextTcodeDesc();
  }
  return lines;
}

}  // namespace records
