// A code table (timekeepers, categories, transaction codes) read whole for a run that looks its
// entries up again and again: entry n is record n of the file, for n up to the hand-over count
// and the records on file (at most 999); entry 0, and every number past them, is a blank record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/record_file.h"

namespace records {

template <class Record>
std::vector<Record> readCodeTable(const std::string& name, size_t length, int count,
                                  Record (*read)(RecordFile&, int)) {
  RecordFile file;
  file.open(name, length);
  std::vector<Record> table(1);
  const int onFile = static_cast<int>(std::min<uint64_t>(file.physicalCount(), 999));
  for (int n = 1; n <= std::min(count, onFile); ++n) table.push_back(read(file, n));
  file.close();
  return table;
}

template <class Record>
const Record& codeTableEntry(const std::vector<Record>& table, int number) {
  static const Record blank;
  if (number < 1 || static_cast<size_t>(number) >= table.size()) return blank;
  return table[static_cast<size_t>(number)];
}

}  // namespace records
